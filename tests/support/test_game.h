// A whole game on the headless backend for tests: a fixture data folder, keys
// handed over one at a time at idle points (headless_play.h), and helpers to
// look at the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "testing/fixture_content.h"
#include "tests/support/headless_play.h"
#include "tests/support/temp_folder.h"

struct TestGame : KeyFeeder {
  TempFolder folder;
  HeadlessBackend backend;
  Game g{backend};
  // Called at every idle point before a key is handed over.
  std::function<void(Game&)> atIdle;

  explicit TestGame(bool withContent = true) {
    if (withContent) WriteFixtureContent(folder.path());
    g.files.currentDirectory = folder.path();
    backend.onIdle = [this](Machine& machine) {
      if (atIdle) atIdle(g);
      FeedAtIdle(machine);
    };
  }

  std::uint8_t Pixel(int x, int y) const { return PixelAt(g.screen, x, y); }
  std::string TextRow(int row) const { return ::TextRow(g.screen, row); }
};
