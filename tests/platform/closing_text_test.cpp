/*
 * Writes characters into the cells of a ScreenState and compares the UTF-8 text that
 * ScreenTextUtf8 makes of them: blanks are cut at the end of a row, empty rows are cut at the
 * bottom but kept in between, and colour 0 reads as blank.
 */
#include "platform/closing_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Row and column count from 1, and rows lie kMaxTextColumns cells apart whatever the mode shows,
// so row 3, column 5 starts at cell 2 * kMaxTextColumns + 4.
void Put(ScreenState& s, int row, int column, std::string_view bytes, std::uint8_t colour = 7) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    TextCell& cell = s.text[(row - 1) * kMaxTextColumns + column - 1 + i];
    cell.ch = static_cast<std::uint8_t>(bytes[i]);
    cell.colour = colour;
  }
}

TEST(ScreenTextUtf8, TrimsBlanksAndEmptyRowsAtTheEnd) {
  ScreenState s;  // 80 columns
  Put(s, 1, 1, "Marrowdeep   ");
  Put(s, 3, 5, "K\x86rlek");  // å
  s.text[2 * kMaxTextColumns + 20].ch = 0;  // shows as a blank, so trimmed too
  Put(s, 4, 80, "|");
  EXPECT_EQ(ScreenTextUtf8(s), "Marrowdeep\n\n    K\xC3\xA5rlek\n" + std::string(79, ' ') + "|\n");
}

TEST(ScreenTextUtf8, ReadsOnlyTheColumnsOfTheMode) {
  ScreenState s;
  s.mode = ModeGraphics256;  // 40 columns
  Put(s, 2, 1, "left");
  Put(s, 2, 45, "beyond the 40 columns");
  EXPECT_EQ(ScreenTextUtf8(s), "\nleft\n");
}

TEST(ScreenTextUtf8, CharactersInColourZeroAreInvisibleBlanks) {
  ScreenState s;
  Put(s, 1, 1, "seen");
  Put(s, 1, 6, "hidden", 0);  // black on black, like the closing screen's panel
  Put(s, 2, 1, "\xDB\xDB\xDB", 0);
  Put(s, 2, 4, "x");
  EXPECT_EQ(ScreenTextUtf8(s), "seen\n   x\n");
}

TEST(ScreenTextUtf8, BlankScreenGivesNothing) {
  ScreenState s;
  EXPECT_EQ(ScreenTextUtf8(s), "");
}

}  // namespace
