// A machine on the headless backend for tests, with helpers to feed keys at
// idle points and to run code that is expected to end the program.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"

struct TestMachine {
  HeadlessBackend backend;
  Machine m{backend};
  // Keys handed to the program one at a time, each at its next idle point.
  std::deque<std::string> script;

  TestMachine() {
    backend.onIdle = [this](Machine& machine) {
      if (!script.empty()) {
        KeyPressed(machine.keyboard, script.front(), 0, false);
        script.pop_front();
      } else if (!machine.waiting.empty() && machine.waiting.back() == "FatalError") {
        KeyPressed(machine.keyboard, " ", 0, false);  // answer the report's key wait
      } else if (++idleWithoutKeys > 100000) {
        throw std::runtime_error("the program waits for a key the test never gives");
      }
    };
  }

  void Type(std::initializer_list<std::string> keys) { script.insert(script.end(), keys); }

  // Runs `action`, which must end the program; returns how it ended.
  ProgramEnd RunToEnd(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProgramEnd& end) {
      return end;
    }
    throw std::runtime_error("the program did not end");
  }

  // The error number `action` stops the program with (0 when it ends normally).
  int FatalNumber(const std::function<void()>& action) { return RunToEnd(action).exitCode; }

  std::string TextRow(int row) const {
    std::string line;
    for (int col = 0; col < TextColumns(m.screen); ++col) line += static_cast<char>(m.screen.text[(row - 1) * kMaxTextColumns + col].ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }

  std::uint8_t Pixel(int x, int y) const { return m.screen.pixels[static_cast<std::size_t>(y) * ScreenWidth(m.screen) + x]; }

  long idleWithoutKeys = 0;
};

// A test machine in the 320x200 graphics mode, as a fixture for TEST_F.
struct GraphicsMachineTest : ::testing::Test {
  TestMachine t;
  Machine& m = t.m;
  void SetUp() override { SetScreenMode(m, ModeGraphics256); }
};
