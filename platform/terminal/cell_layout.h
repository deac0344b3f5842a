// Where a screen of the game goes in a terminal of a given size: the 80x25
// text screens cell for cell, the graphics screens as half-block cells (two
// pixels, one above the other, per cell) at the largest whole scale that
// fits, centred.
#pragma once

#include "platform/screen.h"

// Every screen of the game fits a terminal of this size: the text screens
// need it, and the 320x200 screen at a quarter of its pixels needs no more.
inline constexpr int kMinTerminalColumns = 80;
inline constexpr int kMinTerminalRows = 25;

struct CellLayout {
  bool fits = false;          // false: the terminal is smaller than the minimum
  int left = 0, top = 0;      // the picture's first cell
  int columns = 0, rows = 0;  // cells the picture covers
  // Graphics: a cell column holds `shrink` pixel columns and a cell row
  // 2 * `shrink` pixel rows, averaged; or, when `grow` > 1, a pixel covers
  // `grow` cell columns and `grow` half-cells.
  int shrink = 1;
  int grow = 1;
};

// The layout of a picture `width` x `height` pixels (0 x 0: the text screen)
// in a terminal of `termColumns` x `termRows` cells.
CellLayout LayOutCells(int termColumns, int termRows, int width, int height);

// The one line a terminal below the minimum shows instead of the game.
std::string TooSmallLine(int termColumns, int termRows);
