/*
 * Runs the whole program from start-up with one scripted key per idle point, so a key's place in
 * the list is also the number of the idle point that presses it. Functions in the look map run at
 * a chosen idle point before its key, and see the screen as the earlier keys left it. Two tests
 * skip the script and call RunProgram directly, because a removed content file stops the start-up
 * before a key is needed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/screen.h"
#include "shell/program.h"
#include "tests/support/test_game.h"

namespace {

// Runs the whole program on the fixture content; at idle point i it calls
// look[i] (if any) and then presses keys[i].
struct TitleTest : ::testing::Test {
  TestGame t;
  std::vector<std::vector<std::string>> chains;

  ProgramEnd Run(const std::vector<std::string>& keys, std::map<std::size_t, std::function<void(Game&)>> look = {}) {
    std::size_t idle = 0;
    // Keys and look are copied into the hook, which stays set after Run returns; idle is shared by
    // reference and lives as long as the run does.
    t.atIdle = [&, keys, look](Game& g) {
      chains.emplace_back(g.waiting.begin(), g.waiting.end());
      if (auto it = look.find(idle); it != look.end()) it->second(g);
      // Once the list is used up no key is pressed here, but idle points are still counted, so
      // look may name a number past the last key.
      if (idle < keys.size()) KeyPressed(g.keyboard, keys[idle], 0, false);
      ++idle;
    };
    return RunToEnd([&] { RunProgram(t.g); });
  }
  // The colour the entry at text row y is drawn in (its lit dots).
  int EntryColour(int y) const {
    // Looks through eight pixel rows below y for the first dot in one of the four menu colours; -1
    // means that no entry is drawn there.
    for (int py = y + 1; py <= y + 8; ++py)
      for (int px = 110; px < 170; ++px) {
        const int c = t.Pixel(px, py);
        if (c == 231 || c == 233 || c == 235 || c == 239) return c;
      }
    return -1;
  }
  // Top to bottom: New Game, Load Game, Info, Quit. The highlighted entry has 239, and the entries
  // one, two and three places away have 235, 233 and 231.
  std::vector<int> Colours() const { return {EntryColour(80), EntryColour(100), EntryColour(120), EntryColour(140)}; }
};

const std::vector<std::string> kToMenu = {" "};  // the key that ends the title picture

TEST_F(TitleTest, TheMenuHighlightsWithAColourRampAndWrapsAround) {
  std::vector<std::vector<int>> seen;
  auto record = [&](Game&) { seen.push_back(Colours()); };
  // Idle point i shows the menu as the keys before it left it.
  std::vector<std::string> keys = {" ", kKeyUp, kKeyDown, kKeyDown, "x", kKeyEscape, kKeyDown, kKeyDown, kKeyEnter};
  // Idle point 7, with Info highlighted, is not recorded, so seen[6] belongs to idle point 8,
  // where Quit is highlighted.
  Run(keys, {{1, record}, {2, record}, {3, record}, {4, record}, {5, record}, {6, record}, {8, record}});
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0], (std::vector<int>{239, 235, 233, 231})) << "New Game highlighted";
  EXPECT_EQ(seen[1], (std::vector<int>{231, 233, 235, 239})) << "Up from New Game is Quit";
  EXPECT_EQ(seen[2], (std::vector<int>{239, 235, 233, 231})) << "Down from Quit is New Game";
  // Load Game is highlighted here: both neighbours have 235 and Quit, two places away, has 233.
  EXPECT_EQ(seen[3], (std::vector<int>{235, 239, 235, 233}));
  EXPECT_EQ(seen[4], seen[3]) << "other keys change nothing";
  EXPECT_EQ(seen[5], seen[3]);
  EXPECT_EQ(seen[6], (std::vector<int>{231, 233, 235, 239}));
  EXPECT_EQ(t.g.screen.mode, ModeText80) << "Enter on Quit ends on the closing screen";
  EXPECT_EQ(chains[1], (std::vector<std::string>{"StartupSequence", "TitleScreen"}));
  EXPECT_EQ(chains[0], (std::vector<std::string>{"StartupSequence", "TitleScreen", "WaitKey"}));
}

TEST_F(TitleTest, LoadGameRebuildsTheMenuWithNewGameHighlighted) {
  std::vector<int> after;
  // The third key chooses Load Game, so idle point 3 is the first one after loading. Up and Enter
  // then reach Quit because the highlight is back on New Game.
  Run({" ", kKeyDown, kKeyEnter, kKeyUp, kKeyEnter}, {{3, [&](Game& g) {
        after = Colours();
        EXPECT_EQ(g.AreaId, 99);
        EXPECT_EQ(g.ViewY, 3);
      }}});
  EXPECT_EQ(after, (std::vector<int>{239, 235, 233, 231}));
}

TEST_F(TitleTest, InfoShowsTheCreditsAndItsKeyIsConsumed) {
  bool sawInfo = false;
  // The q closes the credits and must not reach the menu. Up followed by Enter ends the program
  // because the menu starts again on New Game; from Info, Up would land on Load Game.
  Run({" ", kKeyDown, kKeyDown, kKeyEnter, "q", kKeyUp, kKeyEnter},
      {{4, [&](Game& g) { sawInfo = g.waiting.back() == "InfoScreen"; }},
       {5, [&](Game& g) { EXPECT_EQ(g.waiting.back(), "TitleScreen") << "back in the menu"; }}});
  EXPECT_TRUE(sawInfo);
  EXPECT_EQ(t.g.screen.mode, ModeText80);
}

TEST_F(TitleTest, NewGameAsksTheNameAndStartsInTheFirstTown) {
  // The spaces typed around the name are not part of the name that is kept.
  std::vector<std::string> keys = {" ", kKeyEnter, " ", " ", "A", "d", "a", " ", kKeyEnter};
  Run(keys, {{2, [&](Game& g) {
                EXPECT_EQ(g.waiting.back(), "InputLine");
                EXPECT_EQ(t.TextRow(1), "Dont use Scandinavian signs.");
                EXPECT_EQ(t.TextRow(2), "Name:");
              }},
             {10, [&](Game& g) {
                EXPECT_EQ(g.waiting, (std::vector<std::string_view>{"GameLoop"}));
                EXPECT_EQ(t.TextRow(1).substr(0, 17), " 3             3");
                // The script has nine keys, numbers 0 to 8, so at idle point 10 this function has
                // to press the key itself.
                KeyPressed(g.keyboard, "s", 0, false);
              }}});
  EXPECT_EQ(t.g.PlayerState.Name, "Ada");
  EXPECT_EQ(t.g.AreaId, 1);
  EXPECT_EQ(t.g.ViewY, 3);
  EXPECT_EQ(t.g.ViewX, 3);
  EXPECT_EQ(t.g.PlayerState.Hp, 50) << "the new-game values were set by the start-up";
}

TEST_F(TitleTest, AnEmptyNameIsAccepted) {
  Run({" ", kKeyEnter, kKeyEnter, "s"});
  EXPECT_EQ(t.g.PlayerState.Name, "");
  EXPECT_EQ(t.g.AreaId, 1);
}

TEST_F(TitleTest, AMissingPaletteStopsTheLoadingScreenAtItsLine) {
  std::filesystem::remove(t.folder.path() / "zq.pal");
  const ProgramEnd end = RunToEnd([&] { RunProgram(t.g); });
  EXPECT_EQ(end.exitCode, 53);
  EXPECT_EQ(t.g.screen.mode, ModeText80);
  EXPECT_EQ(t.g.screen.text[0].ch, 219);
  EXPECT_EQ(t.g.screen.text[79].colour, 1);
  EXPECT_EQ(t.TextRow(2), "FontLoad    : Done!");
  // The missing Done! shows the step that failed; the error text follows on the next row.
  EXPECT_EQ(t.TextRow(3), "SetupPalette:");
  EXPECT_EQ(t.TextRow(4).substr(0, 14), "File not found");
}

TEST_F(TitleTest, AMissingImageStopsAtTheLoadTilesLineInsideTheTilesFolder) {
  std::filesystem::remove(t.folder.path() / "tiles" / "firesp.mdt");
  const ProgramEnd end = RunToEnd([&] { RunProgram(t.g); });
  EXPECT_EQ(end.exitCode, 53);
  EXPECT_EQ(t.TextRow(3), "SetupPalette: Done!");
  EXPECT_EQ(t.TextRow(4), "InitVars    : Done!");
  EXPECT_EQ(t.TextRow(5), "LoadTiles   :");
  // The failure comes while the tiles folder is the current directory, and nothing changes it
  // back.
  EXPECT_EQ(t.g.files.currentDirectory.filename(), "tiles");
  EXPECT_NE(t.g.ImageBank[106][0], 0) << "the images before it were loaded";
}

}  // namespace
