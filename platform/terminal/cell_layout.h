// Where a screen of the game goes in a terminal of a given size: the 80x25
// text screens cell for cell, the graphics screens as block cells at the
// largest whole scale that fits, centred.
#pragma once

#include <string>

#include "platform/screen.h"

// Every screen of the game fits a terminal of this size, 80x24 being the
// size most terminals open at: a text screen then shows 24 of its 25 rows
// (screen_cells.h says which), and the 320x200 screen a quarter of its
// pixels without its bottom eight rows (below).
inline constexpr int kMinTerminalColumns = 80;
inline constexpr int kMinTerminalRows = 24;

// A picture that needs a few more rows than the terminal has loses at most
// this many pixel rows at its bottom rather than shrink a whole step: the
// 320x200 screen's last text row, which the play view, the battles, the
// menus and the status screen never draw on (only the title picture does).
inline constexpr int kCroppablePixelRows = 8;

struct CellLayout {
  bool fits = false;          // false: the terminal is smaller than the minimum
  int left = 0, top = 0;      // the picture's first cell
  int columns = 0, rows = 0;  // cells the picture covers
  // Graphics: a cell column holds `shrink` pixel columns and a cell row
  // 2 * `shrink` pixel rows, averaged; or, when `grow` > 1, a pixel covers
  // `grow` cell columns and `grow` half-cells.
  int shrink = 1;
  int grow = 1;
  // Graphics: the picture's rows shown, from the top (all but the cropped).
  int pictureHeight = 0;
};

// The layout of a picture `width` x `height` pixels (0 x 0: the text screen)
// in a terminal of `termColumns` x `termRows` cells.
CellLayout LayOutCells(int termColumns, int termRows, int width, int height);

// The one line a terminal below the minimum shows instead of the game.
std::string TooSmallLine(int termColumns, int termRows);
