/*
 * Finds the scale and place of a screen in a terminal. LayOutCells turns down a terminal below the
 * minimum, sizes a text screen directly in cells, and enlarges a picture that fits at one pixel
 * per column or shrinks one that does not. Centre comes last, as it needs the final size.
 */
#include "platform/terminal/cell_layout.h"

#include <algorithm>
#include <string>

namespace {

void Centre(CellLayout& layout, int termColumns, int termRows) {
  layout.left = (termColumns - layout.columns) / 2;
  layout.top = (termRows - layout.rows) / 2;
}

int Ceil(int a, int b) { return (a + b - 1) / b; }

}  // namespace

CellLayout LayOutCells(int termColumns, int termRows, int width, int height) {
  CellLayout layout;
  if (termColumns < kMinTerminalColumns || termRows < kMinTerminalRows) return layout;
  layout.fits = true;
  if (width <= 0 || height <= 0) {
    layout.columns = kMaxTextColumns;
    layout.rows = std::min(kTextRows, termRows);
    Centre(layout, termColumns, termRows);
    return layout;
  }
  layout.pictureHeight = height;
  int grow = 1;
  while (width * (grow + 1) <= termColumns && Ceil(height * (grow + 1), 2) <= termRows) ++grow;
  if (width <= termColumns && Ceil(height, 2) <= termRows) {
    layout.grow = grow;
    layout.columns = width * grow;
    layout.rows = Ceil(height * grow, 2);
  } else {
    int shrink = 1;
    while (Ceil(width, shrink) > termColumns) ++shrink;
    // Where the width fits, a few rows too many are cut off rather than the
    // whole picture shrunk further.
    if (Ceil(height, 2 * shrink) > termRows && height - termRows * 2 * shrink <= kCroppablePixelRows) {
      // For 320x200 in 80x24, shrink 4 fits the width but needs 25 rows, so 192 of the 200 pixel
      // rows stay.
      layout.pictureHeight = termRows * 2 * shrink;
    }
    while (Ceil(width, shrink) > termColumns || Ceil(layout.pictureHeight, 2 * shrink) > termRows) ++shrink;
    // The crop is tried only at the first shrink that fits the width: 320x200 in 120x24 goes from
    // 3 to 5, as 4 needs 25 rows.
    layout.shrink = shrink;
    layout.columns = Ceil(width, shrink);
    layout.rows = Ceil(layout.pictureHeight, 2 * shrink);
  }
  Centre(layout, termColumns, termRows);
  return layout;
}

std::string TooSmallLine(int termColumns, int termRows) {
  return "Marrowdeep needs a terminal of " + std::to_string(kMinTerminalColumns) + "x" +
         std::to_string(kMinTerminalRows) + "; this one is " + std::to_string(termColumns) + "x" +
         std::to_string(termRows) + ".";
}
