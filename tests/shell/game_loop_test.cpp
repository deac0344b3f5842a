#include <gtest/gtest.h>

#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/screen.h"
#include "rpg/progression.h"
#include "shell/game_loop.h"
#include "shell/program.h"
#include "tests/support/test_game.h"
#include "world/map_files.h"

namespace {

// A game standing in the fixture town (20 x 20 grass walled by rock), in the
// turn loop, with a record of what each idle point saw.
struct LoopTest : ::testing::Test {
  TestGame t;
  std::vector<std::string> rowOne;
  std::vector<int> marker;

  void SetUp() override {
    SetScreenMode(t.g, ModeGraphics256);
    InitVars(t.g);
    LoadTiles(t.g);
    LoadMap(t.g, "maps\\town1.map", 1, 3, 3, 1);
    DrawPoint(t.g, 100, 100, 250);  // a pixel only a redraw paints over
    t.atIdle = [this](Game& g) {
      std::string row;
      for (int c = 0; c < 40; ++c) row += static_cast<char>(g.screen.text[c].ch);
      rowOne.push_back(row);
      marker.push_back(g.screen.mode == ModeGraphics256 ? t.Pixel(100, 100) : -1);
    };
  }
  ProgramEnd Play(std::initializer_list<std::string> keys) {
    t.Type(keys);
    t.Type({"s"});
    return RunToEnd([&] { GameLoop(t.g); });
  }
};

TEST_F(LoopTest, PrintsTheViewOriginEveryTurnEvenWithoutAKey) {
  // Between two idle points without keys exactly one turn runs; each idle
  // point wipes the coordinates so the next one sees whether they came back.
  int idles = 0;
  t.atIdle = [&](Game& g) {
    std::string row;
    for (int c = 0; c < 40; ++c) row += static_cast<char>(g.screen.text[c].ch);
    rowOne.push_back(row);
    SetCursor(g, 1, 1);
    PrintText(g, std::string(20, 'Z'));
    if (++idles == 4) KeyPressed(g.keyboard, "s", 0, false);
  };
  const ProgramEnd end = RunToEnd([&] { GameLoop(t.g); });
  EXPECT_EQ(end.reason, EndReason::Normal);
  EXPECT_EQ(t.g.screen.mode, ModeText80) << "ended on the closing screen";
  ASSERT_EQ(rowOne.size(), 4u);
  for (std::size_t i = 1; i < rowOne.size(); ++i) EXPECT_EQ(rowOne[i].substr(0, 20), " 3             3 ZZZ") << i;
}

TEST_F(LoopTest, NoRedrawBeforeTheFirstArrowKeyThenOneAfterEveryKey) {
  // Each idle point records whether the turn before it repainted the marker,
  // then puts the marker back.
  t.atIdle = [this](Game& g) {
    marker.push_back(t.Pixel(100, 100));
    DrawPoint(g, 100, 100, 250);
  };
  Play({"x", "y", kKeyLeft, "z"});
  ASSERT_GE(marker.size(), 5u);
  EXPECT_EQ(marker[1], 250) << "after x: not redrawn";
  EXPECT_EQ(marker[2], 250) << "after y: not redrawn";
  EXPECT_NE(marker[3], 250) << "after the first arrow: redrawn";
  EXPECT_NE(marker[4], 250) << "after a plain key, once an arrow was pressed: redrawn";
}

TEST_F(LoopTest, ArrowsMoveOverPassableCellsAndTurnAgainstBlockedOnes) {
  Play({kKeyLeft, kKeyLeft, kKeyUp});
  EXPECT_EQ(t.g.ViewX, 1);
  EXPECT_EQ(t.g.ViewY, 2);
  EXPECT_EQ(t.g.Facing, 1);
  EXPECT_EQ(t.g.StepFrame, 2) << "three steps from frame 1";
}

TEST_F(LoopTest, UpperCaseSDoesNothing) {
  Play({"S", kKeyRight});
  EXPECT_EQ(t.g.ViewX, 4) << "the game went on after S";
}

}  // namespace
