/*
 * Runs area scripts at chosen views and checks the position, gold, flags and pixels they leave. A
 * test queues the keys a script will ask for with t.Type, then calls Run, which makes a single
 * RunAreaScript call without the rest of a turn. At each idle point the fixture records the chain
 * of waiting routines, and Waits counts those chains, which shows which prompts appeared and how
 * many keys they took.
 */
#include <gtest/gtest.h>

#include "areas/area_record.h"
#include "areas/minimap.h"
#include "areas/script_helpers.h"
#include "rpg/battle.h"
#include "shell/game_loop.h"
#include "shell/program.h"
#include "tests/support/play_fixture.h"

namespace {

struct ScriptTest : ::testing::Test, PlayFixture {
  // Grows for the whole test and is not cleared between runs, so counts from Waits are running
  // totals.
  std::vector<std::string> chains;
  void SetUp() override {
    t.atIdle = [this](Game& game) {
      std::string chain;
      for (auto name : game.waiting) chain += "/" + std::string(name);
      chains.push_back(chain);
    };
  }
  // One run of a script at a view with the turn's key.
  void Run(int areaId, int viewY, int viewX, const std::string& key) {
    g.AreaId = static_cast<std::int16_t>(areaId);
    g.ViewY = static_cast<std::int16_t>(viewY);
    g.ViewX = static_cast<std::int16_t>(viewX);
    g.TurnKey = key;
    RunAreaScript(g);
  }
  // Idle points at which `routine` was the one polling the keyboard.
  int Waits(std::string_view routine) const {
    // Compares the end of the chain, so "InnRest/WaitKey" counts only waits inside InnRest while
    // "WaitKey" counts them all. The size test comes first because the subtraction would wrap on a
    // shorter chain.
    return static_cast<int>(std::count_if(chains.begin(), chains.end(), [&](const std::string& c) {
      return c.size() >= routine.size() && c.compare(c.size() - routine.size(), routine.size(), routine) == 0;
    }));
  }
};

TEST_F(ScriptTest, TalkNeedsTheSpaceBarAndItsPosition) {
  Run(1, 7, -4, "x");
  Run(1, 7, -3, " ");
  EXPECT_EQ(Waits("WaitKey"), 0);
  t.Type({"k"});
  Run(1, 7, -4, " ");
  EXPECT_EQ(Waits("WaitKey"), 1);
}

TEST_F(ScriptTest, TheInnTakesTenGoldAndPutsTheHeroInBed) {
  p.Gold = 10;
  p.Hp = 3;
  p.Mp = 1;
  // The first four keys go to the yes/no question, which only Y ends; k then dismisses the wait in
  // InnRest.
  t.Type({kKeyEscape, kKeyUp, "q", "Y", "k"});
  Run(1, 9, 8, " ");
  EXPECT_EQ(p.Gold, 0);
  EXPECT_EQ(p.Hp, 50);
  EXPECT_EQ(p.Mp, 20);
  EXPECT_EQ(g.ViewY, 10);
  EXPECT_EQ(g.ViewX, 15);
  EXPECT_EQ(g.TurnKey, "Y") << "the answer stays in the turn's key";
  EXPECT_EQ(Waits("AskYesNo"), 4) << "the other keys were ignored";
  EXPECT_EQ(Waits("InnRest/WaitKey"), 1);
  EXPECT_EQ(g.music.tempo, 100);
}

TEST_F(ScriptTest, TheInnRefusesNineGold) {
  p.Gold = 9;
  p.Hp = 3;
  t.Type({"y", "k"});
  Run(1, 9, 8, " ");
  EXPECT_EQ(p.Gold, 9);
  EXPECT_EQ(p.Hp, 3);
  EXPECT_EQ(g.ViewY, 9);
  EXPECT_EQ(Waits("InnRest/WaitKey"), 0);
}

TEST_F(ScriptTest, TheFirstTownsExitsLeadToTheOverworld) {
  // The overworld's map is read from this text, not from a map file: one row, one column, tile 3.
  g.table.items = "1,1,3";
  Run(1, 24, 4, "");
  EXPECT_EQ(g.AreaId, 2);
  EXPECT_EQ(g.ViewY, 1);
  EXPECT_EQ(g.ViewX, -3);
}

TEST_F(ScriptTest, TheMapSellerRefuses49AndSellsFor50Once) {
  p.Gold = 49;
  t.Type({"y"});
  Run(3, 4, 5, " ");
  EXPECT_EQ(g.MapBought, 0);
  EXPECT_EQ(p.Gold, 49);
  p.Gold = 50;
  t.Type({"Y"});
  Run(3, 4, 5, " ");
  EXPECT_EQ(g.MapBought, 1);
  EXPECT_EQ(p.Gold, 0);
  const auto asked = Waits("AskYesNo");
  Run(3, 4, 5, " ");
  EXPECT_EQ(Waits("AskYesNo"), asked) << "nothing more to sell";
}

TEST_F(ScriptTest, TheHerbShopSellsOnePiecePerKey) {
  p.Gold = 5;
  // After y, the shop itself reads b, a, A, F and e, five idle points; each k dismisses a message.
  // The first a spends all 5 gold, so A buys nothing.
  t.Type({"y", "b", "k", "a", "k", "A", "k", "F", "e"});
  Run(3, 2, -6, " ");
  EXPECT_EQ(p.GreenHerbs, 1);
  EXPECT_EQ(p.RedHerbs, 0) << "20 gold is more than 5";
  EXPECT_EQ(p.Gold, 0);
  EXPECT_EQ(Waits("HerbShop"), 4 + 1) << "F is no choice";
}

TEST_F(ScriptTest, NoToTheBookEndsTheScriptForTheTurn) {
  t.Type({"n"});
  Run(3, 8, 10, " ");
  EXPECT_EQ(Waits("WaitKey"), 0);
  t.Type({"y", "k"});
  Run(3, 8, 10, " ");
  EXPECT_EQ(Waits("WaitKey"), 1);
}

TEST_F(ScriptTest, TheWorkerGivesTheKeyOnceAndTheDoorPushesBackWithoutIt) {
  t.Type({"k"});
  Run(4, 7, 26, "");
  EXPECT_EQ(g.ViewY, 8);
  EXPECT_EQ(g.ViewX, 26);
  t.Type({"1", "2", "3"});
  Run(4, -3, 13, " ");
  EXPECT_EQ(p.HasKey, 1);
  // A running total: one wait at the door, then three for the worker's talk.
  EXPECT_EQ(Waits("WaitKey"), 4);
  t.Type({"1"});
  Run(4, -3, 13, " ");
  EXPECT_EQ(Waits("WaitKey"), 5) << "only the last plea";
  Run(4, 7, 26, "");
  EXPECT_EQ(g.ViewY, 7) << "with the key the door lets him pass";
}

TEST_F(ScriptTest, TheSnakeZoneStartsTheSnakesBattleOnEveryTurn) {
  for (int viewY : {3, 12}) {
    Run(4, viewY, 34, "");
    EXPECT_EQ(Waits("RunBattle"), 0) << viewY;
  }
  p.Hp = 0;  // the battle ends at once in death and a new game
  t.Type({"k", " ", kKeyEnter, kKeyEnter});
  // GameLoop normally catches this; Run calls the script directly, so it reaches the test.
  EXPECT_THROW(Run(4, 11, 34, ""), NewGameAfterDeath);
  EXPECT_EQ(Waits("RunBattle/DeathSequence"), 1);
}

TEST_F(ScriptTest, BridgeNoticesShowOncePerRun) {
  Run(2, 4, -2, "");
  EXPECT_EQ(g.BridgeNoticeShown, 1);
  // Wipes the first notice, so a coloured pixel can only come from a box drawn afterwards.
  FillBox(g, 0, 0, 319, 199, 0);
  Run(2, 4, -2, "");
  EXPECT_EQ(t.Pixel(40, 130), 0) << "no second box";
  Run(2, 17, 4, "");
  EXPECT_EQ(g.SecondBridgeNoticeShown, 1);
  EXPECT_EQ(t.Pixel(40, 130), 8);
}

TEST_F(ScriptTest, OverworldEntrancesLoadTheirAreas) {
  struct Case { int viewY, viewX, area, newY, newX; };
  for (const Case& c : {Case{-1, 23, 4, 23, 27}, Case{-1, -3, 1, 22, 3}, Case{43, 1, 3, 21, 16},
                        Case{27, 36, 6, 47, 3}, Case{73, 42, 10, 15, -7}}) {
    Run(2, c.viewY, c.viewX, "");
    EXPECT_EQ(g.AreaId, c.area);
    EXPECT_EQ(g.ViewY, c.newY);
    EXPECT_EQ(g.ViewX, c.newX);
  }
  // The same entrance as the first case, which led to area 4 before this was set.
  p.SnakeSlain = 1;
  Run(2, -1, 23, "");
  EXPECT_EQ(g.AreaId, 5);
}

TEST_F(ScriptTest, TheMinimapDrawsRowsOneTo53OnePixelPerCell) {
  std::string table = "85,2\r\n";
  // A cell lands at x = 110 + column, y = 100 + row, so row 53 is at y 153. Row 54 holds 47 and 5,
  // which do show in row 2, so its blank pixel proves the cut-off.
  for (int row = 1; row <= 85; ++row) table += row == 1 ? "3,13\r\n" : row == 53 ? "6,40\r\n" : "47,5\r\n";
  g.table.items = table;
  FillBox(g, 0, 0, 319, 199, 0);
  t.Type({"k"});
  OverworldMinimap(g);
  EXPECT_EQ(t.Pixel(111, 101), 10);
  EXPECT_EQ(t.Pixel(112, 101), 0) << "tile 13 leaves no pixel";
  EXPECT_EQ(t.Pixel(111, 102), 6);
  EXPECT_EQ(t.Pixel(112, 102), 7);
  EXPECT_EQ(t.Pixel(111, 153), 9);
  EXPECT_EQ(t.Pixel(112, 153), 14);
  EXPECT_EQ(t.Pixel(111, 154), 0) << "row 54 is not drawn";
  EXPECT_EQ(g.MapRows, 20) << "the grid's counts are untouched";
}

TEST_F(ScriptTest, TheDwarfCaveLeadsOutBothWays) {
  g.table.items = "1,1,3";
  g.AreaId = 10;
  g.ViewY = 9;
  g.ViewX = 20;
  // The cave's events are part of the turn loop: run one turn, then end.
  t.Type({"", "s"});
  // GameLoop never returns: the first turn has no key and only the script moves the hero, then s
  // opens the closing screen that ends the run.
  RunToEnd([&] { GameLoop(g); });
  EXPECT_EQ(g.AreaId, 12);
  EXPECT_EQ(g.ViewY, 21);
  EXPECT_EQ(g.ViewX, -7);
}

}  // namespace
