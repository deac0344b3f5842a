/*
 * Types the player's keys ahead, runs RunBattle or EncounterCheck to its end and compares the
 * numbers left in the game and the player. Where damage matters, ArrangeRolls first picks a
 * generator state, and the battle must follow with no other roll in between. Values that exist
 * just for a while, such as Hp at the moment of death, are caught by a hook at the idle points,
 * because a death resets the player before RunBattle is left by an exception.
 */
#include <gtest/gtest.h>

#include "rpg/battle.h"
#include "tests/support/play_fixture.h"

namespace {

struct BattleTest : ::testing::Test, PlayFixture {
  // Finds a generator state for which the next rolls satisfy `wanted`.
  template <typename Wanted>
  void ArrangeRolls(std::initializer_list<int> bounds, Wanted wanted) {
    // Steps through 2119 states: 1, 7920, 15839 and so on. The bounds must stand in the order in
    // which the battle rolls, or the rolls tested here are not the ones it draws.
    for (std::uint32_t s = 1; s < 0x1000000; s += 7919) {
      g.random.state = s;
      if (wanted(NextRolls(bounds))) return;
    }
    // FAIL leaves this helper but not the test that called it, which goes on with the last state
    // tried.
    FAIL() << "no generator state gives those rolls";
  }
};

TEST_F(BattleTest, FleeingReturnsAtOnceAndLeavesTheMonstersHp) {
  // The 4 and the x must be swallowed without a turn; the 2 flees. The empty key queue at the end
  // proves that all three were read.
  t.Type({"4", "x", "2"});
  RunBattle(g, 1);
  EXPECT_EQ(g.MonsterHp, 10);
  EXPECT_EQ(p.Hp, 50);
  EXPECT_TRUE(t.keys.empty());
}

TEST_F(BattleTest, AFightTurnRollsHeroThenMonsterThenDefence) {
  p.AttackStrength = 5;
  // The bounds are the hero's strength 5, this monster's 6 and the defence 2. Rolls of 4, 5 and 1
  // are the highest possible, so the monster drops from 20 to 16 and the hero from 50 to 46.
  ArrangeRolls({5, 6, 2}, [](const std::vector<int>& r) { return r[0] == 4 && r[1] == 5 && r[2] == 1; });
  t.Type({"1", "k", "2"});  // fight, the key after the blows, flee
  RunBattle(g, 2);
  EXPECT_EQ(g.MonsterHp, 20 - 4);
  EXPECT_EQ(p.Hp, 50 - (5 - 1));
}

TEST_F(BattleTest, AMonstersBlowBelowTheDefenceRollIsZero) {
  p.DefenceStrength = 50;
  // The blow must be smaller than the defence roll, which would give a negative loss and heal the
  // hero if it were not stopped at zero. The hero's own roll stays below the monster's 10 Hp, so
  // that it lives to strike back.
  ArrangeRolls({5, 3, 50}, [](const std::vector<int>& r) { return r[1] < r[2] && r[0] < 10; });
  t.Type({"1", "k", "2"});
  RunBattle(g, 1);
  EXPECT_EQ(p.Hp, 50);
}

TEST_F(BattleTest, TheKillingBlowEndsTheTurnAndPaysTheReward) {
  p.AttackStrength = 30000;
  // One bound is enough: a first roll of 10 or more kills this monster, and no monster or defence
  // roll follows.
  ArrangeRolls({30000}, [](const std::vector<int>& r) { return r[0] >= 10; });
  int waits = 0;
  // Adds 1 at each idle point where WaitKey is the innermost wait. A wait after the blows, as in a
  // turn that both survive, would make the count 2.
  t.atIdle = [&](Game& game) { waits += game.waiting.back() == "WaitKey"; };
  t.Type({"1", " "});
  RunBattle(g, 1);
  EXPECT_EQ(p.Hp, 50) << "no blow back";
  EXPECT_EQ(p.Gold, 55);
  EXPECT_EQ(p.Exp, 11);
  EXPECT_EQ(g.RewardGold, 5);
  EXPECT_EQ(g.RewardExp, 10);
  EXPECT_EQ(waits, 1) << "only the victory's key wait";
}

TEST_F(BattleTest, AVictoryThatReachesALevelNeedsTwoKeys) {
  p.AttackStrength = 30000;
  // The reward of 10 lifts 95 to 105, past the 100 needed for level 2, so the level message adds a
  // second key wait.
  p.Exp = 95;
  ArrangeRolls({30000}, [](const std::vector<int>& r) { return r[0] >= 10; });
  int waits = 0;
  t.atIdle = [&](Game& game) { waits += game.waiting.back() == "WaitKey"; };
  t.Type({"1", " ", " "});
  RunBattle(g, 1);
  EXPECT_EQ(p.Level, 2);
  EXPECT_EQ(waits, 2);
}

TEST_F(BattleTest, TheSnakeCannotBeFledAndItsPoisonBitesAtEveryTurnStart) {
  p.Poisoned = 1;
  p.Hp = 10;
  std::vector<int> hpAtChoice;
  // No poison tick can produce 99 from a start of 10, so a hook that never sees the death screen
  // shows up in the last check.
  int hpAtDeath = 99;
  t.atIdle = [&](Game& game) {
    if (game.waiting.back() == "RunBattle") hpAtChoice.push_back(game.PlayerState.Hp);
    if (game.waiting.back() == "DeathSequence") hpAtDeath = game.PlayerState.Hp;
  };
  // Run (ignored), then the inventory twice: each return is a new turn start,
  // and the third tick kills without the one-second wait.
  t.Type({"2", "3", "f", "3", "F", " ", kKeyEnter, kKeyEnter});
  EXPECT_THROW(RunBattle(g, 4), NewGameAfterDeath);
  // The indexing below needs three entries. Each turn start costs 4 Hp: 10 to 6, 6 to 2, then 2 to
  // -2.
  ASSERT_EQ(hpAtChoice.size(), 3u);
  EXPECT_EQ(hpAtChoice[0], 6);
  EXPECT_EQ(hpAtChoice[1], 6) << "the ignored 2 is no new turn";
  EXPECT_EQ(hpAtChoice[2], 2) << "back from the inventory: a new turn start";
  EXPECT_EQ(hpAtDeath, -2) << "a poison tick leaves Hp below 0";
}

TEST_F(BattleTest, PoisonOfOtherMonstersCostsNothing) {
  p.Poisoned = 1;
  t.Type({"2"});
  RunBattle(g, 1);
  EXPECT_EQ(p.Hp, 50);
}

TEST_F(BattleTest, DeathShowsTheCurtainThenStartsANewGameKeepingTheQuestFlags) {
  // With no Hp left the battle goes straight to the death sequence, so no fight keys are typed.
  p.Hp = 0;
  p.HasKey = 1;
  p.Gold = 999;
  p.GreenHerbs = 3;
  p.Name = "Old";
  g.MapBought = 1;
  g.BridgeNoticeShown = 1;
  bool curtainSeen = false;
  t.atIdle = [&](Game& game) {
    // Looks at the first idle point of the death sequence, when the curtain is drawn: colour 4 in
    // the middle, 0 near both sides.
    if (game.waiting.back() == "DeathSequence" && !curtainSeen) {
      curtainSeen = true;
      EXPECT_EQ(t.Pixel(150, 100), 4);
      EXPECT_EQ(t.Pixel(0, 100), 0);
      EXPECT_EQ(t.Pixel(305, 100), 0);
      EXPECT_EQ(game.Facing, 2);
    }
  };
  // Keys other than space are ignored on the death screen; then the menu's
  // New Game, the new name and Enter.
  t.Type({"x", kKeyEnter, " ", kKeyEnter, "N", "e", "w", kKeyEnter});
  const auto start = t.backend.NowMicros();
  EXPECT_THROW(RunBattle(g, 1), NewGameAfterDeath);
  EXPECT_TRUE(curtainSeen);
  EXPECT_GE(t.backend.NowMicros() - start, 149 * kFrameMicros) << "the curtain takes its 150 frames";
  EXPECT_EQ(p.Name, "New");
  EXPECT_EQ(p.Hp, 50);
  EXPECT_EQ(p.Gold, 50);
  EXPECT_EQ(p.GreenHerbs, 0);
  // HasKey, MapBought and BridgeNoticeShown outlive the death, while name, gold, herbs and
  // position go back to their starting values.
  EXPECT_EQ(p.HasKey, 1);
  EXPECT_EQ(g.MapBought, 1);
  EXPECT_EQ(g.BridgeNoticeShown, 1);
  EXPECT_EQ(g.AreaId, 1);
  EXPECT_EQ(g.ViewY, 3);
  EXPECT_EQ(g.ViewX, 3);
  EXPECT_EQ(g.FillerIsGrass, -1);
}

TEST_F(BattleTest, KillingTheSnakeEndsTheDemo) {
  p.AttackStrength = 30000;
  g.MonsterHp = 0;
  // A single blow of 90 or more is enough for the snake, so no later roll needs arranging.
  ArrangeRolls({30000}, [](const std::vector<int>& r) { return r[0] >= 90; });
  t.Type({"1", " ", " ", " "});
  const ProgramEnd end = RunToEnd([&] { RunBattle(g, 4); });
  EXPECT_EQ(end.reason, EndReason::Normal);
  EXPECT_EQ(p.SnakeSlain, 1);
  EXPECT_EQ(p.Gold, 300);
  EXPECT_EQ(g.screen.mode, ModeText80);
}

TEST_F(BattleTest, EncountersReseedEverywhereButFightOnlyInTheCaves) {
  g.AreaId = 1;
  g.random.state = 0x123456;
  EncounterCheck(g);
  EXPECT_NE(g.random.state, 0x123456u) << "reseeded from the clock";
  EXPECT_EQ(g.random.state & 0xFF, 0x56u) << "the low byte is kept";
  // In the caves, with a clock that makes the roll come out 5, a battle starts.
  g.AreaId = 4;
  bool battle = false;
  for (int tries = 0; tries < 5000 && !battle; ++tries) {
    // Moves the clock on by 60 ms per try, so that the seed taken from it can change.
    t.backend.WaitUntil(g, t.backend.NowMicros() + 60'000);
    Machine& m = g;
    HeadlessBackend copyBackend;
    // The copy rehearses the reseeding and the roll on its own machine, leaving the real generator
    // untouched. EncounterCheck then repeats the same steps from the same state and clock, and so
    // must roll the same 5.
    Machine copy(copyBackend);
    copy.random = m.random;
    SeedRandom(copy, ClockSeconds(g));
    if (RandomBelow(copy, 35) != 5) continue;
    t.atIdle = [&](Game& game) { battle = battle || game.waiting.back() == "RunBattle"; };
    // The 2 flees, which lets EncounterCheck return.
    t.Type({"2"});
    EncounterCheck(g);
  }
  EXPECT_TRUE(battle);
}

}  // namespace
