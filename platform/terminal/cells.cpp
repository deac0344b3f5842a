#include "platform/terminal/cells.h"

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

// Sets the pen for `cell`; a blank needs only its background.
void SetPen(std::string& out, TerminalModel& model, const Cell& cell, ColourDepth depth) {
  const bool fgNeeded = cell.ch != U' ' && !(model.fg == cell.fg);
  const bool bgNeeded = !(model.bg == cell.bg);
  if (!fgNeeded && !bgNeeded) return;
  out += "\x1b[";
  if (fgNeeded) out += ColourParameters(cell.fg, true, depth);
  if (fgNeeded && bgNeeded) out += ';';
  if (bgNeeded) out += ColourParameters(cell.bg, false, depth);
  out += 'm';
  if (fgNeeded) model.fg = cell.fg;
  if (bgNeeded) model.bg = cell.bg;
}

// How many bytes writing `cell` with the current pen costs, or -1 when the
// pen would have to change.
int PlainCost(const TerminalModel& model, const Cell& cell) {
  if (!(model.bg == cell.bg)) return -1;
  if (cell.ch != U' ' && !(model.fg == cell.fg)) return -1;
  return cell.ch < 0x80 ? 1 : cell.ch < 0x800 ? 2 : cell.ch < 0x10000 ? 3 : 4;
}

void WriteCell(std::string& out, TerminalModel& model, const Cell& cell, ColourDepth depth) {
  SetPen(out, model, cell, depth);
  AppendUtf8(out, cell.ch);
  // The cursor stays on the last column after writing there (the terminal's
  // pending wrap); the model forgets it rather than guess.
  if (model.cursorColumn + 1 >= model.shown.columns) model.cursorColumn = model.cursorRow = -1;
  else ++model.cursorColumn;
}

}  // namespace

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

std::string EncodeChanges(TerminalModel& model, const CellGrid& next, ColourDepth depth) {
  std::string out;
  if (!model.known || model.shown.columns != next.columns || model.shown.rows != next.rows) {
    out = ClearTerminal(model, next.columns, next.rows);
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
          const int one = PlainCost(model, next.at(c, row));
          cost = one < 0 || cost + one > kMoveCost ? -1 : cost + one;
        }
        if (cost >= 0) {
          for (int c = model.cursorColumn; c < column;) WriteCell(out, model, next.at(c++, row), depth);
        }
      }
      MoveCursor(out, model, column, row);
      WriteCell(out, model, next.at(column, row), depth);
      model.shown.at(column, row) = next.at(column, row);
      ++column;
    }
  }
  return out;
}
