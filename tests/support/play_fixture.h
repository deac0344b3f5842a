// A game in the fixture town with everything loaded, for tests of the
// gameplay routines called directly.
#pragma once

#include "assets/image_bank.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "rpg/progression.h"
#include "tests/support/test_game.h"
#include "world/map_files.h"

struct PlayFixture {
  TestGame t;
  Game& g = t.g;
  PlayerRecord& p = g.PlayerState;

  PlayFixture() {
    SetScreenMode(g, ModeGraphics256);
    InitVars(g);
    LoadTiles(g);
    for (int c = 1; c <= 126; ++c)
      for (int r = 1; r <= 8; ++r)
        for (int k = 1; k <= 6; ++k) g.FontDots[c][r][k] = 1;
    LoadMap(g, "maps\\town1.map", 1, 3, 3, 1);
  }

  // The whole numbers the next RandomBelow calls with these bounds will give,
  // worked out on a copy of the generator.
  std::vector<int> NextRolls(std::initializer_list<int> bounds) const {
    HeadlessBackend b;
    Machine copy(b);
    copy.random = g.random;
    std::vector<int> rolls;
    for (int n : bounds) rolls.push_back(RandomBelow(copy, n));
    return rolls;
  }
};
