#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rpg/progression.h"
#include "testing/fixture_content.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_game.h"
#include "tools/soak/invariants.h"
#include "tools/soak/key_lines.h"
#include "tools/soak/shrink.h"
#include "tools/soak/soak_run.h"
#include "world/map_files.h"

namespace {

// A game under way in the fixture's first town, its hero on open ground.
struct InPlay : ::testing::Test {
  TestGame t;
  Game& g = t.g;
  std::vector<std::string_view> waitingInPlay = {"GameLoop"};
  void SetUp() override {
    InitVars(g);
    LoadMap(g, "maps\\town1.map", 1, 3, 3, 1);
    g.waiting = waitingInPlay;
  }
};

TEST_F(InPlay, EveryCheckHoldsAtTheStartAndEachCatchesItsBreak) {
  ASSERT_EQ(CheckInvariants(g).check, "");
  const struct {
    std::string check;
    std::function<void(Game&)> breakIt;
  } cases[] = {
      {"a routine waits on the keyboard", [](Game& game) { game.waiting.clear(); }},
      {"Hp <= MaxHp", [](Game& game) { game.PlayerState.Hp = static_cast<std::int16_t>(game.PlayerState.MaxHp + 1); }},
      {"Mp <= MaxMp", [](Game& game) { game.PlayerState.Mp = static_cast<std::int16_t>(game.PlayerState.MaxMp + 1); }},
      {"Gold >= 0", [](Game& game) { game.PlayerState.Gold = -1; }},
      {"RedPotions >= 0", [](Game& game) { game.PlayerState.RedPotions = -1; }},
      {"Level within 1..7", [](Game& game) { game.PlayerState.Level = 0; }},
      {"Level within 1..7", [](Game& game) { game.PlayerState.Level = kLastLevel + 1; }},
      {"AreaId is one of the game's areas", [](Game& game) { game.AreaId = 11; }},
      {"the hero inside the grid", [](Game& game) { game.ViewX = 80; }},
      {"the hero inside the loaded map", [](Game& game) { game.ViewX = 15; }},  // column 25 of a 20-column map
      {"the hero on open ground", [](Game& game) { game.ViewX = -9; }},          // column 1: the rock around the field
  };
  for (const auto& c : cases) {
    TestGame fresh;
    Game& h = fresh.g;
    InitVars(h);
    LoadMap(h, "maps\\town1.map", 1, 3, 3, 1);
    h.waiting = waitingInPlay;
    c.breakIt(h);
    EXPECT_EQ(CheckInvariants(h).check, c.check);
  }
}

TEST_F(InPlay, TheHerosCellIsNotCheckedOnTheTitleBackdrop) {
  g.waiting = {"GameLoop", "RunBattle", "DeathSequence", "TitleScreen"};
  g.ViewX = -9;
  EXPECT_EQ(CheckInvariants(g).check, "");
}

// A fixture game whose new game starts on rock: the soak must notice at the
// first turn and shrink its run to the keys that start a game.
TEST(Soak, FindsABrokenStartAndShrinksItsRunToTheKeysThatShowIt) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  std::vector<int> field(400, 3);
  for (int i = 0; i < 20; ++i) field[i] = field[380 + i] = field[i * 20] = field[i * 20 + 19] = 5;
  field[(9 - 1) * 20 + (13 - 1)] = 5;  // the new game's cell (13, 9)
  folder.Write("maps/town1.map", MapText(20, 20, field));

  // Runs that quit at the title never start a game; the first that does
  // breaks the check.
  SoakRandom random(7);
  const long long clock = kNoonMillis;
  RunOutcome run;
  for (int attempt = 0; attempt < 100 && run.broken.check.empty(); ++attempt) {
    run = PlayGeneratedRun(folder.path(), clock, [&](const Game& g) { return RandomInputLine(random, g.waiting.back()); });
  }
  ASSERT_EQ(run.broken.check, "the hero on open ground");
  EXPECT_EQ(run.broken.detail, "the hero's cell (13,9) holds blocked tile 5");

  const auto shortest = ShrinkScript(folder.path(), clock, run.lines, run.broken.check, 3000);
  // Any key past the title picture, Enter on "New Game", Enter after the name.
  ASSERT_EQ(shortest.size(), 3u) << ::testing::PrintToString(shortest);
  EXPECT_EQ(shortest[1], "key enter\n");
  EXPECT_EQ(shortest[2], "key enter\n");
  EXPECT_EQ(PlayScript(folder.path(), clock, shortest).broken.check, "the hero on open ground");
}

}  // namespace
