// Moving what a terminal shows instead of sending it again. When the game's
// view scrolls, nearly every cell of the picture changes, yet most of them
// only moved: the terminal can shift lines up or down inside a band of rows
// (a scroll region) and shift the cells of a row left or right (deleting and
// inserting characters). This finds the one shift of the picture's area
// that saves the most cells, sends it, and moves the model's cells alike, so
// that the diff that follows sends only what the shift did not bring.
#pragma once

#include <string>

#include "platform/terminal/cells.h"

struct CellRect {
  int left = 0, top = 0, columns = 0, rows = 0;
};

struct CellShift {
  int dx = 0, dy = 0;            // cells the content moves by (one of them 0)
  int firstRow = 0, endRow = 0;  // the band of rows that moves, [first, end)
  bool any() const { return dx != 0 || dy != 0; }
};

// The shift of `area` (within the model's grid) that brings the shown cells
// nearest to `next`; none when no shift saves enough to pay for itself.
CellShift FindShift(const TerminalModel& model, const CellGrid& next, const CellRect& area);

// The bytes of the shift, and the model shifted alike (cells moved in from
// outside are blanks in the default colours).
std::string ApplyShift(TerminalModel& model, const CellShift& shift, const CellRect& area);
