/*
 * Checks the values of a new game and the rules of LevelUpCheck. SetUp builds a fresh game, and
 * its idle hook answers each key wait and counts it in boxes, so a test can call LevelUpCheck
 * without typing keys and see how many boxes appeared.
 */
#include <gtest/gtest.h>

#include "assets/image_bank.h"
#include "platform/screen.h"
#include "rpg/progression.h"
#include "tests/support/test_game.h"

namespace {

struct ProgressionTest : ::testing::Test {
  TestGame t;
  Game& g = t.g;
  PlayerRecord& p = g.PlayerState;
  int boxes = 0;
  void SetUp() override {
    SetScreenMode(g, ModeGraphics256);
    InitVars(g);
    LoadTiles(g);
    // Every level-up box waits for a key.
    t.atIdle = [this](Game& game) {
      // At an idle call the waiting list may be empty, and back() on an empty list is undefined.
      if (!game.waiting.empty() && game.waiting.back() == "WaitKey") {
        ++boxes;
        t.keys.push_back(" ");
      }
    };
  }
};

TEST_F(ProgressionTest, NewGameValues) {
  EXPECT_EQ(p.Hp, 50);
  EXPECT_EQ(p.MaxHp, 50);
  EXPECT_EQ(p.Mp, 20);
  EXPECT_EQ(p.MaxMp, 20);
  EXPECT_EQ(p.AttackStrength, 5);
  EXPECT_EQ(p.DefenceStrength, 2);
  EXPECT_EQ(p.WeaponName, "Fists");
  EXPECT_EQ(p.ArmourName, "Cloth");
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.Exp, 1);
  EXPECT_EQ(p.Gold, 50);
  EXPECT_EQ(p.NextLevelExp, 100);
  EXPECT_EQ(p.ForNextLevel, -1);
  EXPECT_EQ(g.Facing, 4);
  EXPECT_EQ(g.StepFrame, 1);
  EXPECT_EQ(g.PlayerSpriteY, 97);
  EXPECT_EQ(g.AreaId, 1);
  // InitVars leaves ForNextLevel at -1; the refresh works it out as the threshold less the
  // experience, 100 - 1 = 99.
  RefreshForNextLevel(g);
  EXPECT_EQ(p.ForNextLevel, 99);
}

TEST_F(ProgressionTest, ExactlyTheThresholdLevelsUpWithTheBox) {
  p.Exp = 100;
  p.Hp = 12;
  LevelUpCheck(g);
  EXPECT_EQ(p.Level, 2);
  // The level adds 5 to Hp as it does to MaxHp, 12 to 17, and does not refill it.
  EXPECT_EQ(p.Hp, 17);
  EXPECT_EQ(p.MaxHp, 55);
  EXPECT_EQ(p.AttackStrength, 7);
  EXPECT_EQ(p.DefenceStrength, 4);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(t.Pixel(10, 10), 8) << "the box's bevel";
}

TEST_F(ProgressionTest, OneLevelPerCheck) {
  // 210 is past the thresholds of both 100 and 200, yet a check grants one level at most. The
  // third call grants none and only moves the threshold on to 300.
  p.Exp = 210;
  LevelUpCheck(g);
  EXPECT_EQ(p.Level, 2);
  EXPECT_EQ(p.NextLevelExp, 100) << "keeps the threshold of the level just left";
  LevelUpCheck(g);
  EXPECT_EQ(p.Level, 3);
  EXPECT_EQ(p.NextLevelExp, 200);
  LevelUpCheck(g);
  EXPECT_EQ(p.Level, 3);
  EXPECT_EQ(p.NextLevelExp, 300);
  EXPECT_EQ(boxes, 2);
}

TEST_F(ProgressionTest, TheLastLevelHoldsExperienceAtOne) {
  p.Level = 6;
  p.Exp = 1000;
  const int attack = p.AttackStrength, defence = p.DefenceStrength, hp = p.MaxHp;
  LevelUpCheck(g);
  EXPECT_EQ(p.Level, 7);
  EXPECT_EQ(p.AttackStrength, attack + 15);
  EXPECT_EQ(p.DefenceStrength, defence + 16);
  EXPECT_EQ(p.MaxHp, hp + 7);
  // At level 7 a check no longer compares experience but sets it to 1 and the threshold to 2, so
  // the distance stays 1 and no second box opens.
  p.Exp = 5000;
  LevelUpCheck(g);
  EXPECT_EQ(p.Level, 7);
  EXPECT_EQ(p.Exp, 1);
  EXPECT_EQ(p.NextLevelExp, 2);
  EXPECT_EQ(p.ForNextLevel, 1);
  EXPECT_EQ(boxes, 1);
}

}  // namespace
