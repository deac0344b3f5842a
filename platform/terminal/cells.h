// A terminal's screen as a grid of character cells, and the bytes that bring
// a terminal from one grid to the next: only the cells that differ are sent,
// with a cursor move where they are not next to each other and a colour
// change only where the colour changes. Plain C++: the tests read the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How many colours the terminal shows.
enum class ColourDepth : std::uint8_t { Colours16, Colours256, TrueColour };

// A colour as the terminal is told it: 24-bit RGB, or an entry of the
// terminal's own palette (0..15 the sixteen standard colours, up to 255 on a
// 256-colour terminal), or the terminal's default.
struct CellColour {
  enum Kind : std::uint8_t { Default, Rgb, Indexed };
  Kind kind = Default;
  std::uint32_t value = 0;  // 0xRRGGBB, or the index
  bool operator==(const CellColour&) const = default;
};
inline constexpr CellColour RgbColour(std::uint32_t rgb) { return {CellColour::Rgb, rgb & 0xFFFFFF}; }
inline constexpr CellColour IndexedColour(int index) {
  return {CellColour::Indexed, static_cast<std::uint32_t>(index)};
}

// U+2580: the upper half in the foreground colour, the lower in the
// background; U+2584 the other way round; U+2588 all foreground.
inline constexpr char32_t kUpperHalfBlock = 0x2580;
inline constexpr char32_t kLowerHalfBlock = 0x2584;
inline constexpr char32_t kFullBlock = 0x2588;

struct Cell {
  char32_t ch = U' ';
  CellColour fg;
  CellColour bg;
  bool operator==(const Cell&) const = default;
  // A blank or block cell as its upper and lower half; false for other
  // characters.
  bool Halves(CellColour& upper, CellColour& lower) const;
  // Two cells look alike when they show the same: a blank's foreground is
  // never seen, and a blank or block is its two halves, whichever of the four
  // characters draws them.
  bool SameLook(const Cell& o) const;
};

struct CellGrid {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row-major

  void Resize(int c, int r, Cell fill = {}) {
    columns = c;
    rows = r;
    cells.assign(static_cast<std::size_t>(c) * r, fill);
  }
  Cell& at(int column, int row) { return cells[static_cast<std::size_t>(row) * columns + column]; }
  const Cell& at(int column, int row) const { return cells[static_cast<std::size_t>(row) * columns + column]; }
};

// What the terminal shows as far as the encoder knows: its cells, the colours
// its pen holds and where its cursor stands.
struct TerminalModel {
  // The terminal's character set has the block characters (UTF-8); without
  // them blanks are the only cells of colour.
  bool blockCharacters = true;
  // The terminal can move a band of rows (a scroll region) and shift the
  // cells of a row (insert and delete characters); what it lacks is sent
  // again instead.
  bool scrollRegion = true, insertDelete = true;
  CellGrid shown;
  bool known = false;  // false: nothing of the screen, pen or cursor is known
  CellColour fg, bg;
  int cursorColumn = -1, cursorRow = -1;
};

// The bytes that clear the terminal (in its default colours) and leave the
// model knowing a blank screen of that size.
std::string ClearTerminal(TerminalModel& model, int columns, int rows);

struct CellRect;

// The bytes that turn what `model` shows into `next` (same size as the model;
// a model of another size or unknown is cleared first), and the model updated
// to it. Characters are written as UTF-8. The cells of `movable`, when given,
// may first be shifted as a whole (cell_scroll.h).
std::string EncodeChanges(TerminalModel& model, const CellGrid& next, ColourDepth depth,
                          const CellRect* movable = nullptr);

// The select-graphic-rendition parameters of a foreground or background colour.
std::string ColourParameters(const CellColour& colour, bool foreground, ColourDepth depth);
