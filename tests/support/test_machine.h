// A machine on the headless backend for tests, its keys fed at idle points
// (headless_play.h), with helpers to look at the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "tests/support/headless_play.h"

struct TestMachine : KeyFeeder {
  HeadlessBackend backend;
  Machine m{backend};

  TestMachine() {
    backend.onIdle = [this](Machine& machine) { FeedAtIdle(machine); };
  }

  // The error number `action` stops the program with (0 when it ends normally).
  int FatalNumber(const std::function<void()>& action) { return RunToEnd(action).exitCode; }

  std::string TextRow(int row) const { return ::TextRow(m.screen, row); }
  std::uint8_t Pixel(int x, int y) const { return PixelAt(m.screen, x, y); }
};

// A test machine in the 320x200 graphics mode, as a fixture for TEST_F.
struct GraphicsMachineTest : ::testing::Test {
  TestMachine t;
  Machine& m = t.m;
  void SetUp() override { SetScreenMode(m, ModeGraphics256); }
};
