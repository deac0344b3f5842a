// Text output at the cursor, in every mode. In the graphics modes a character
// replaces its whole cell: glyph dots in the text colour, every other pixel 0.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/charset/charset.h"
#include "platform/fatal.h"
#include "platform/machine.h"
#include "platform/screen.h"

namespace {

// Per glyph row of bits, its eight pixels as masks: 0xFF where a dot is set,
// the leftmost pixel (bit 0x80) first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kDotMasks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0;
  }
  return masks;
}();

TextCell& CellAt(ScreenState& s, int row, int column) {
  return s.text[static_cast<std::size_t>(row - 1) * kMaxTextColumns + (column - 1)];
}

// Draws the character's cell; true when a pixel changed.
bool DrawCellPixels(ScreenState& s, int row, int column, std::uint8_t ch) {
  const int h = TextCellHeight(s);
  const int width = ScreenWidth(s);
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * h;
  const auto colour = static_cast<std::uint8_t>(s.textColour);
  const std::uint8_t* glyph = h == 8 ? Glyph8x8(ch).data() : Glyph8x14(ch).data();
  bool changed = false;
  for (int y = 0; y < h; ++y) {
    std::uint8_t cell[8];
    const std::array<std::uint8_t, 8>& mask = kDotMasks[glyph[y]];
    for (int x = 0; x < 8; ++x) cell[x] = mask[x] & colour;
    std::uint8_t* line = s.pixels.data() + static_cast<std::size_t>(y0 + y) * width + x0;
    changed |= std::memcmp(line, cell, 8) != 0;
    std::memcpy(line, cell, 8);
  }
  if constexpr (kCountDrawingWork) s.work.textRows += static_cast<std::uint64_t>(h);
  return changed;
}

// Moves every text row up by one and clears the bottom row.
void ScrollUp(ScreenState& s) {
  std::copy(s.text.begin() + kMaxTextColumns, s.text.end(), s.text.begin());
  std::fill(s.text.end() - kMaxTextColumns, s.text.end(), TextCell{});
  if (s.mode != ModeText80) {
    const std::size_t rowBytes = static_cast<std::size_t>(ScreenWidth(s)) * TextCellHeight(s);
    std::copy(s.pixels.begin() + rowBytes, s.pixels.end(), s.pixels.begin());
    std::fill(s.pixels.end() - rowBytes, s.pixels.end(), 0);
  }
}

// Prints one character at the cursor; true when the screen looks different.
bool PutChar(ScreenState& s, std::uint8_t ch) {
  // A character printed in the last column leaves the cursor just past it; the
  // wrap to the next row happens when the next character comes.
  bool changed = false;
  if (s.cursorColumn > TextColumns(s)) {
    s.cursorColumn = 1;
    if (++s.cursorRow > kTextRows) {
      ScrollUp(s);
      s.cursorRow = kTextRows;
      changed = true;
    }
  }
  TextCell& cell = CellAt(s, s.cursorRow, s.cursorColumn);
  const TextCell printed{ch, static_cast<std::uint8_t>(s.textColour)};
  changed |= cell.ch != printed.ch || cell.colour != printed.colour;
  cell = printed;
  if (s.mode != ModeText80) changed |= DrawCellPixels(s, s.cursorRow, s.cursorColumn, ch);
  ++s.cursorColumn;
  return changed;
}

}  // namespace

void SetTextColour(Machine& m, int colour) {
  if (colour < 0 || colour > MaxColour(m.screen)) FatalError(m, err::IllegalFunctionCall, "SetTextColour");
  m.screen.textColour = colour;
}

void SetCursor(Machine& m, int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > TextColumns(m.screen)) {
    FatalError(m, err::IllegalFunctionCall, "SetCursor");
  }
  m.screen.cursorRow = row;
  m.screen.cursorColumn = column;
}

void PrintText(Machine& m, std::string_view text) {
  bool changed = false;
  for (char c : text) changed |= PutChar(m.screen, static_cast<std::uint8_t>(c));
  if (text.empty()) return;
  ++m.screen.version;
  if (changed) ++m.screen.pictureVersion;
}

void NewLine(Machine& m) {
  ScreenState& s = m.screen;
  s.cursorColumn = 1;
  if (++s.cursorRow > kTextRows) {
    ScrollUp(s);
    s.cursorRow = kTextRows;
    MarkScreenChanged(s);
  }
}

void PrintLine(Machine& m, std::string_view text) {
  PrintText(m, text);
  NewLine(m);
}

std::string VisibleTextRow(const ScreenState& s, int row) {
  std::string bytes;
  for (int column = 0; column < TextColumns(s); ++column) {
    const TextCell& cell = s.text[static_cast<std::size_t>(row - 1) * kMaxTextColumns + column];
    bytes += cell.colour == 0 ? ' ' : static_cast<char>(cell.ch);
  }
  return bytes;
}

std::string NumberText(int n) {
  std::string digits = std::to_string(std::abs(n));
  return (n < 0 ? "-" : " ") + digits;
}

std::string IntToText(int n) { return NumberText(n).substr(n < 0 ? 0 : 1); }

void PrintNumberZone(Machine& m, int n) {
  PrintText(m, NumberText(n) + " ");
  constexpr int kZone = 14;
  const int column = m.screen.cursorColumn - 1;  // counted from 0
  const int blanks = kZone - column % kZone;
  if (column + blanks + kZone > TextColumns(m.screen)) {
    NewLine(m);
  } else {
    PrintText(m, std::string(static_cast<std::size_t>(blanks), ' '));
  }
}

void PrintNumberLine(Machine& m, int n) {
  PrintText(m, NumberText(n) + " ");
  NewLine(m);
}
