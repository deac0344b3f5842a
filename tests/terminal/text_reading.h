// How much of the game's text a terminal's cells let one read: for every
// text the game drew that still stands on the screen (its dot font's texts
// as the screen keeps them, and the characters of its text rows), each of
// its characters other than blanks counts as read when a cell shows that
// very character, in the text's order, on the cell row that holds the
// text's middle and from within one cell of where its left edge falls. A
// block is never read: a picture of the dots does not count.
#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/cells.h"

struct StandingText {
  std::u32string characters;
  int x = 0, middle = 0;  // the left edge's pixel column, the middle pixel row
  int height = 8;         // of a glyph, in pixels
};

// The texts on the 256-colour screen `screen`.
std::vector<StandingText> StandingTexts(const ScreenState& screen);

struct TextReading {
  int characters = 0, read = 0;
  double Percent() const { return characters == 0 ? 100.0 : 100.0 * read / characters; }
};

// The texts read back from a terminal's cells showing the 320x200 screen
// laid out at the grid's size.
TextReading ReadTexts(const CellGrid& grid, const std::vector<StandingText>& texts);
