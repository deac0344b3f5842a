/*
 * Runs the closing screen from graphics mode until it ends the program, then reads the text cells
 * it left behind. The frame and the inside of the panel are both made of full blocks and differ by
 * colour, so characters and colours are checked together.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "screens/closing_screen.h"
#include "tests/support/test_machine.h"

namespace {

TEST(ClosingScreen, FramedPanelWithTheFarewellThenTheEnd) {
  TestMachine t;
  SetScreenMode(t.m, ModeGraphics256);
  const ProgramEnd end = RunToEnd([&] { ClosingScreen(t.m); });
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.reason, EndReason::Normal);
  ASSERT_EQ(t.m.screen.mode, ModeText80);
  // Rows and columns count from 1 as on the screen, the array from 0: row 2, column 2 is index
  // kMaxTextColumns + 1.
  auto cell = [&](int row, int column) { return t.m.screen.text[(row - 1) * kMaxTextColumns + column - 1]; };
  // The frame: full blocks in colour 8 on the edges of rows 1..15, colour 0 inside.
  for (auto [row, column] : {std::pair{1, 1}, {1, 80}, {15, 1}, {15, 80}, {8, 1}, {8, 80}, {1, 40}, {15, 40}}) {
    EXPECT_EQ(cell(row, column).ch, 219);
    EXPECT_EQ(cell(row, column).colour, 8);
  }
  EXPECT_EQ(cell(2, 2).ch, 219);
  EXPECT_EQ(cell(2, 2).colour, 0);
  EXPECT_EQ(cell(16, 1).ch, ' ');
  struct Line { int row, column, colour; std::string text; };
  for (const Line& l : {Line{3, 26, 9, "Marrowdeep Demo v 1.6"},
                        Line{5, 3, 15, "Thanks for playing the Demo version of Marrowdeep"},
                        Line{6, 3, 15, "For latest updates visit:"}, Line{7, 3, 14, std::string(kWebAddress)},
                        Line{9, 6, 14, std::string(21, '~')}}) {
    for (std::size_t i = 0; i < l.text.size(); ++i) {
      // The cast keeps characters above 127 from turning negative where char is signed.
      EXPECT_EQ(cell(l.row, l.column + static_cast<int>(i)).ch, static_cast<std::uint8_t>(l.text[i])) << l.text;
      EXPECT_EQ(cell(l.row, l.column + static_cast<int>(i)).colour, l.colour) << l.text;
    }
    // Right after each text the panel's black blocks continue.
    EXPECT_EQ(cell(l.row, l.column + static_cast<int>(l.text.size())).ch, 219);
  }
  EXPECT_LE(kWebAddress.size(), 29u);
}

}  // namespace
