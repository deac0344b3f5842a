#include "platform/terminal/cells.h"

#include "platform/terminal/cell_scroll.h"

#include <cstdio>

namespace {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ch >> 18);
    out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

void AppendNumber(std::string& out, unsigned n) {
  char text[12];
  const int length = std::snprintf(text, sizeof text, "%u", n);
  out.append(text, static_cast<std::size_t>(length));
}

void MoveCursor(std::string& out, TerminalModel& model, int column, int row) {
  if (model.cursorRow == row && model.cursorColumn == column) return;
  if (model.cursorRow == row && column > model.cursorColumn) {
    // Forward on the same row is shorter than a full position.
    out += "\x1b[";
    if (column - model.cursorColumn > 1) AppendNumber(out, static_cast<unsigned>(column - model.cursorColumn));
    out += 'C';
  } else {
    out += "\x1b[";
    AppendNumber(out, static_cast<unsigned>(row + 1));
    out += ';';
    AppendNumber(out, static_cast<unsigned>(column + 1));
    out += 'H';
  }
  model.cursorColumn = column;
  model.cursorRow = row;
}

int Utf8Length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

// The way of writing a cell that costs the fewest bytes with the pen as it
// is: a blank or block cell may be drawn by any of the four characters that
// give its halves (a blank as a full block in the foreground, a half block
// the other way round).
struct Choice {
  Cell cell;
  bool fgNeeded = false, bgNeeded = false;
  int bytes = 0;
};

Choice Choose(const TerminalModel& model, const Cell& cell, ColourDepth depth) {
  auto price = [&](const Cell& c) {
    Choice k{c, c.ch != U' ' && !(model.fg == c.fg), c.ch != kFullBlock && !(model.bg == c.bg), Utf8Length(c.ch)};
    if (k.fgNeeded || k.bgNeeded) k.bytes += 3;  // ESC [ ... m
    if (k.fgNeeded) k.bytes += static_cast<int>(ColourParameters(c.fg, true, depth).size());
    if (k.bgNeeded) k.bytes += static_cast<int>(ColourParameters(c.bg, false, depth).size()) + (k.fgNeeded ? 1 : 0);
    return k;
  };
  CellColour upper, lower;
  if (!model.blockCharacters || !cell.Halves(upper, lower)) return price(cell);
  Choice best = price(upper == lower ? Cell{U' ', upper, upper} : Cell{kUpperHalfBlock, upper, lower});
  auto consider = [&](const Cell& c) {
    const Choice k = price(c);
    if (k.bytes < best.bytes) best = k;
  };
  if (upper == lower) {
    consider(Cell{kFullBlock, upper, upper});
  } else {
    consider(Cell{kLowerHalfBlock, lower, upper});
  }
  return best;
}

void SetPen(std::string& out, TerminalModel& model, const Choice& choice, ColourDepth depth) {
  if (!choice.fgNeeded && !choice.bgNeeded) return;
  out += "\x1b[";
  if (choice.fgNeeded) out += ColourParameters(choice.cell.fg, true, depth);
  if (choice.fgNeeded && choice.bgNeeded) out += ';';
  if (choice.bgNeeded) out += ColourParameters(choice.cell.bg, false, depth);
  out += 'm';
  if (choice.fgNeeded) model.fg = choice.cell.fg;
  if (choice.bgNeeded) model.bg = choice.cell.bg;
}

// How many bytes writing `cell` with the current pen costs, or -1 when the
// pen would have to change.
int PlainCost(const TerminalModel& model, const Cell& cell, ColourDepth depth) {
  const Choice choice = Choose(model, cell, depth);
  return choice.fgNeeded || choice.bgNeeded ? -1 : choice.bytes;
}

// Writes the cell at the cursor; the model records it as written.
void WriteCell(std::string& out, TerminalModel& model, const Cell& cell, ColourDepth depth) {
  const Choice choice = Choose(model, cell, depth);
  SetPen(out, model, choice, depth);
  AppendUtf8(out, choice.cell.ch);
  model.shown.at(model.cursorColumn, model.cursorRow) = choice.cell;
  // The cursor stays on the last column after writing there (the terminal's
  // pending wrap); the model forgets it rather than guess.
  if (model.cursorColumn + 1 >= model.shown.columns)
    model.cursorColumn = model.cursorRow = -1;
  else
    ++model.cursorColumn;
}

}  // namespace

bool Cell::Halves(CellColour& upper, CellColour& lower) const {
  switch (ch) {
    case U' ': upper = lower = bg; return true;
    case kUpperHalfBlock: upper = fg, lower = bg; return true;
    case kLowerHalfBlock: upper = bg, lower = fg; return true;
    case kFullBlock: upper = lower = fg; return true;
    default: return false;
  }
}

bool Cell::SameLook(const Cell& o) const {
  CellColour u1, l1, u2, l2;
  const bool a = Halves(u1, l1), b = o.Halves(u2, l2);
  if (a || b) return a && b && u1 == u2 && l1 == l2;
  return ch == o.ch && fg == o.fg && bg == o.bg;
}

std::string ColourParameters(const CellColour& colour, bool foreground, ColourDepth depth) {
  std::string out;
  switch (colour.kind) {
    case CellColour::Default: return foreground ? "39" : "49";
    case CellColour::Rgb:
      out = foreground ? "38;2;" : "48;2;";
      AppendNumber(out, colour.value >> 16 & 0xFF);
      out += ';';
      AppendNumber(out, colour.value >> 8 & 0xFF);
      out += ';';
      AppendNumber(out, colour.value & 0xFF);
      return out;
    case CellColour::Indexed:
      if (colour.value < 16 && depth == ColourDepth::Colours16) {
        // The sixteen colours by their own numbers, which every terminal knows.
        const unsigned base = (foreground ? 30 : 40) + (colour.value >= 8 ? 60 : 0);
        AppendNumber(out, base + (colour.value & 7));
        return out;
      }
      out = foreground ? "38;5;" : "48;5;";
      AppendNumber(out, colour.value & 0xFF);
      return out;
  }
  return out;
}

std::string ClearTerminal(TerminalModel& model, int columns, int rows) {
  model.shown.Resize(columns, rows);
  model.known = true;
  model.fg = model.bg = CellColour{};
  model.cursorColumn = model.cursorRow = 0;
  return "\x1b[0m\x1b[2J\x1b[H";
}

std::string EncodeChanges(TerminalModel& model, const CellGrid& next, ColourDepth depth, const CellRect* movable) {
  std::string out;
  if (!model.known || model.shown.columns != next.columns || model.shown.rows != next.rows) {
    out = ClearTerminal(model, next.columns, next.rows);
  } else if (movable != nullptr) {
    out = ApplyShift(model, FindShift(model, next, *movable), *movable);
  }
  // A move costs a few bytes; a short run of unchanged cells that the pen can
  // write as they are is rewritten instead, when that is no longer.
  constexpr int kMoveCost = 4;
  for (int row = 0; row < next.rows; ++row) {
    int column = 0;
    while (column < next.columns) {
      if (model.shown.at(column, row).SameLook(next.at(column, row))) {
        ++column;
        continue;
      }
      if (model.cursorRow == row && model.cursorColumn >= 0 && model.cursorColumn < column &&
          column - model.cursorColumn <= kMoveCost) {
        int cost = 0;
        for (int c = model.cursorColumn; c < column && cost >= 0; ++c) {
          const int one = PlainCost(model, next.at(c, row), depth);
          cost = one < 0 || cost + one > kMoveCost ? -1 : cost + one;
        }
        if (cost >= 0) {
          for (int c = model.cursorColumn; c < column;) WriteCell(out, model, next.at(c++, row), depth);
        }
      }
      MoveCursor(out, model, column, row);
      WriteCell(out, model, next.at(column, row), depth);
      ++column;
    }
  }
  return out;
}
