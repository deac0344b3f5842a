// The shipped game's screens in small terminals, as the cells the terminal
// is sent: its texts read back at each size, and readable in 16 colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "platform/terminal/colour_reduction.h"
#include "platform/terminal/screen_cells.h"
#include "tests/terminal/replayed_screens.h"
#include "tests/terminal/text_reading.h"

namespace {

CellGrid CellsOf(const ScreenState& screen, int columns, int rows, ColourDepth depth = ColourDepth::TrueColour) {
  CellGrid grid;
  grid.Resize(columns, rows);
  ScreenCells(screen, LayOutCells(columns, rows, ScreenWidth(screen), ScreenHeight(screen)),
              CellOptions{.depth = depth}, grid);
  if (depth != ColourDepth::TrueColour) ColourReducer(depth).Reduce(grid, TextInkOnGround(screen));
  return grid;
}

TEST(SmallTerminals, ShowEveryTextOfTheGameAsCharactersBelowHalfSize) {
  const struct {
    const char* name;
    const std::string& script;
  } screens[] = {{"title menu", kToTheMenu},
                 {"status screen", kToTheStatusScreen},
                 {"message box", kToAMessageBox},
                 {"battle", kToABattle}};
  const struct {
    int columns, rows;
  } sizes[] = {{80, 24}, {80, 25}, {120, 40}, {160, 50}};
  std::printf("%-14s", "characters read");
  for (const auto& size : sizes) std::printf(" %8dx%d", size.columns, size.rows);
  std::printf("\n");
  for (const auto& screen : screens) {
    const ReplayedScreen replayed = ScreenAfter(screen.script);
    const ScreenState& s = replayed.game->screen;
    const std::vector<StandingText> texts = StandingTexts(s);
    ASSERT_GT(texts.size(), 2u) << screen.name;
    std::printf("%-15s", screen.name);
    // The texts of one glyph row's height, which a cell row of a picture
    // shrunk by more than two no longer shows.
    std::vector<StandingText> fine;
    for (const StandingText& text : texts) {
      if (text.height <= 8) fine.push_back(text);
    }
    for (const auto& size : sizes) {
      const CellGrid cells = CellsOf(s, size.columns, size.rows);
      const TextReading reading = ReadTexts(cells, texts);
      std::printf(" %4d/%-4d %3.0f%%", reading.read, reading.characters, reading.Percent());
      // From half size up the picture shows the dots themselves.
      if (size.rows < 50) {
        const TextReading small = ReadTexts(cells, fine);
        EXPECT_EQ(small.read, small.characters) << screen.name << " at " << size.columns << "x" << size.rows;
      }
    }
    std::printf("\n");
  }
}

TEST(SmallTerminals, TheMenusQuitStandsApartFromItsGroundInSixteenColours) {
  const ReplayedScreen replayed = ScreenAfter(kToTheMenu);
  const ScreenState& s = replayed.game->screen;
  const DrawnText* quit = nullptr;
  for (const DrawnText& text : s.drawnTexts) {
    if (text.text == "Quit") quit = &text;
  }
  ASSERT_NE(quit, nullptr);
  // Every pixel shown (320x100) and at 80x25: the cells over the word hold
  // more than one colour, and at 80x25 its letters differ from their ground.
  for (const auto& [columns, rows] : {std::pair{320, 100}, std::pair{160, 50}, std::pair{80, 25}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    const CellGrid grid = CellsOf(s, columns, rows, ColourDepth::Colours16);
    const CellLayout layout = LayOutCells(columns, rows, 320, 200);
    std::set<std::uint32_t> colours;
    const int k = layout.shrink;
    for (int y = quit->top / (2 * k); y <= (quit->top + 7) / (2 * k); ++y) {
      for (int x = quit->x / k; x < (quit->x + 24) / k; ++x) {
        const Cell& cell = grid.at(layout.left + x, layout.top + y);
        CellColour upper, lower;
        if (cell.Halves(upper, lower)) {
          colours.insert(upper.value);
          colours.insert(lower.value);
        } else {
          colours.insert(cell.fg.value);
          colours.insert(cell.bg.value);
          EXPECT_NE(cell.fg, cell.bg) << "at " << x;
        }
      }
    }
    EXPECT_GE(colours.size(), 2u);
  }
}

}  // namespace
