// A whole game on the headless backend for tests: a fixture data folder, keys
// handed over one at a time at idle points, and helpers to look at the screen.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "tests/support/fixture_content.h"
#include "tests/support/temp_folder.h"

struct TestGame {
  TempFolder folder;
  HeadlessBackend backend;
  Game g{backend};
  std::deque<std::string> keys;
  // Called at every idle point before a key is handed over.
  std::function<void(Game&)> atIdle;
  long idlesWithoutKeys = 0;

  explicit TestGame(bool withContent = true) {
    if (withContent) WriteFixtureContent(folder.path());
    g.files.currentDirectory = folder.path();
    backend.onIdle = [this](Machine&) {
      if (atIdle) atIdle(g);
      if (!keys.empty()) {
        KeyPressed(g.keyboard, keys.front(), 0, false);
        keys.pop_front();
        idlesWithoutKeys = 0;
      } else if (!g.waiting.empty() && g.waiting.back() == "FatalError") {
        KeyPressed(g.keyboard, " ", 0, false);
      } else if (++idlesWithoutKeys > 20000) {
        throw std::runtime_error("the program waits for a key the test never gives");
      }
    };
  }

  void Type(std::initializer_list<std::string> more) { keys.insert(keys.end(), more); }
  void TypeText(const std::string& text) {
    for (char c : text) keys.push_back(std::string(1, c));
  }

  // Runs `action` until the program ends; returns how it ended.
  ProgramEnd RunToEnd(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProgramEnd& end) {
      return end;
    }
    throw std::runtime_error("the program did not end");
  }

  std::uint8_t Pixel(int x, int y) const { return g.screen.pixels[static_cast<std::size_t>(y) * ScreenWidth(g.screen) + x]; }
  std::string TextRow(int row) const {
    std::string line;
    for (int col = 0; col < TextColumns(g.screen); ++col) line += static_cast<char>(g.screen.text[(row - 1) * kMaxTextColumns + col].ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
};
