// The game's screen as terminal cells in a layout (cell_layout.h): text
// screens as their characters in their colours on black, graphics screens as
// upper-half blocks whose foreground is the upper pixel and background the
// lower one, or as blanks in the colour of both when the terminal's
// character set has no block characters.
//
// Colours come out as 24-bit RGB from the screen's palette; on a terminal of
// fewer colours the text screens use the sixteen standard colours by number
// and the graphics colours are reduced afterwards (ReduceColours).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/screen.h"
#include "platform/terminal/block_symbols.h"
#include "platform/terminal/cell_layout.h"
#include "platform/terminal/cells.h"

struct CellOptions {
  ColourDepth depth = ColourDepth::TrueColour;
  // The terminal can show block and box characters (a UTF-8 locale); without
  // them, cells are blanks and plain ASCII.
  bool unicode = true;
  // The symbols of a picture shrunk by kShrinkForFinerSymbols or more (with
  // block characters); halves elsewhere, where they show each of their
  // two parts in its own colour.
  BlockSymbols symbols = BlockSymbols::Quadrants;
};

// From this shrink on (a cell holding 3x6 pixels or more: 120x40 cells and
// below) a half block shows too little of the picture's shapes.
inline constexpr int kShrinkForFinerSymbols = 3;

// The first of the 25 text rows a terminal of `rows` rows shows: the first,
// unless the 25th has something to read (then the last 24 are shown).
int FirstTextRowShown(const ScreenState& screen, int rows);

// Fills `grid` (the terminal's size; cells outside the picture blank in the
// default colours) with the screen laid out by `layout`; in a picture too
// coarse for its texts, they are written as characters (cell_texts.h).
void ScreenCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid);

// The standard-colour number a terminal gives the PC's text colour 0..15
// (the PC counts blue, green, red; a terminal red, green, blue).
constexpr int TerminalColourOfPcColour(int pc) { return (pc & 8) | (pc & 1) << 2 | (pc & 2) | (pc & 4) >> 2; }

// Replaces every RGB colour of `grid` by what `reduce` makes of it.
void ReduceColours(CellGrid& grid, const std::function<CellColour(std::uint32_t rgb)>& reduce);
