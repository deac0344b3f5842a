/*
 * Opens the status screen or the inventory with keys typed ahead and checks what they leave
 * behind: pixels, player values or the end of the program. SetUp installs a hook before each test
 * body that notes the innermost wait at every idle point, which proves that a window was open even
 * after it has closed.
 */
#include <gtest/gtest.h>

#include "rpg/status_screen.h"
#include "tests/support/play_fixture.h"

namespace {

struct StatusTest : ::testing::Test, PlayFixture {
  std::vector<std::string> chainsAtIdle;
  void SetUp() override {
    // Calling back() on an empty chain is undefined, so an empty chain is noted as an empty name.
    t.atIdle = [this](Game& game) { chainsAtIdle.emplace_back(game.waiting.empty() ? "" : game.waiting.back()); };
  }
};

TEST_F(StatusTest, EscapeLeavesTheFirstWindowOnTheScreen) {
  t.Type({kKeyEscape});
  StatusScreen(g);
  EXPECT_EQ(t.Pixel(10, 10), 8) << "the window's bevel is still there";
}

TEST_F(StatusTest, ItemsOpensTheInventoryAndAWindowOpenedAgainIsClearedOnEscape) {
  t.Type({kKeyEnter, "F", kKeyEscape});
  StatusScreen(g);
  EXPECT_NE(t.Pixel(10, 10), 8) << "redrawn";
  EXPECT_NE(std::find(chainsAtIdle.begin(), chainsAtIdle.end(), "InventoryScreen"), chainsAtIdle.end());
}

TEST_F(StatusTest, TheMenuWrapsAndQuitEndsTheProgram) {
  // Up from the first entry wraps to the last one, Quit, and Enter chooses it.
  t.Type({kKeyUp, kKeyEnter});
  const ProgramEnd end = RunToEnd([&] { StatusScreen(g); });
  EXPECT_EQ(end.reason, EndReason::Normal);
  EXPECT_EQ(g.screen.mode, ModeText80);
}

TEST_F(StatusTest, MagicShowsItsWindowAndWaits) {
  t.Type({kKeyDown, kKeyEnter, "k", kKeyEscape});
  StatusScreen(g);
  EXPECT_NE(std::find(chainsAtIdle.begin(), chainsAtIdle.end(), "WaitKey"), chainsAtIdle.end());
}

TEST_F(StatusTest, OpeningGrantsAPendingLevel) {
  p.Exp = 150;
  t.Type({" ", kKeyEscape});
  StatusScreen(g);
  EXPECT_EQ(p.Level, 2);
  // The threshold is still the one of the level just left until the next check.
  EXPECT_EQ(p.NextLevelExp, 100);
  // 100 less 150 gives -50: the distance goes negative while the old threshold stands.
  EXPECT_EQ(p.ForNextLevel, -50);
}

TEST_F(StatusTest, ItemsWorkInEitherCaseAndOnlyWhenHeld) {
  p.Hp = 45;
  p.GreenHerbs = 2;
  p.RedHerbs = 1;
  p.BlueHerbs = 1;
  p.RedPotions = 1;
  p.Mp = 3;
  p.Poisoned = 1;
  // The capital B comes when the one red herb is already spent; the count must stay 0 and not fall
  // to -1.
  t.Type({"a", "A", "b", "B", "c", "x", "7", "d"});
  t.Type({"e", "F"});
  p.Hp = 45;
  InventoryScreen(g);
  EXPECT_EQ(p.GreenHerbs, 0);
  EXPECT_EQ(p.Hp, 50) << "45 + 10 stops at 50; the potion then fills it again";
  EXPECT_EQ(p.RedHerbs, 0);
  EXPECT_EQ(p.Poisoned, 0);
  EXPECT_EQ(p.BlueHerbs, 0);
  EXPECT_EQ(p.Mp, 20);
  EXPECT_EQ(p.RedPotions, 0);
}

TEST_F(StatusTest, AHerbIsSpentEvenWithoutEffect) {
  // The hero is at full Hp and not poisoned, so neither herb has anything to do.
  p.GreenHerbs = 1;
  p.RedHerbs = 1;
  t.Type({"A", "b", "f"});
  InventoryScreen(g);
  EXPECT_EQ(p.GreenHerbs, 0);
  EXPECT_EQ(p.RedHerbs, 0);
  EXPECT_EQ(p.Hp, 50);
}

}  // namespace
