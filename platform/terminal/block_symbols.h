// The block characters a picture cell can be drawn with: halves (two
// pixels, one above the other), quadrants (2x2; every font has them) or
// sextants (2x3, Unicode's legacy computing blocks). A cell shows two
// colours, so a finer symbol trades the colours of its parts for their
// shapes: the nearest of its two-colour patterns is chosen.
#pragma once

#include <cstdint>
#include <span>

#include "platform/terminal/cells.h"

enum class BlockSymbols : std::uint8_t { Halves, Quadrants, Sextants };

// The parts of a cell a symbol set divides it into.
struct SymbolShape {
  int columns = 1, rows = 2;
};
SymbolShape ShapeOf(BlockSymbols symbols);

// The character whose foreground covers the parts set in `mask` (bit
// row * columns + column, from the top left) and whose background covers the
// others.
char32_t BlockCharacter(BlockSymbols symbols, unsigned mask);

// A blank or one of the block characters of any of the symbol sets: a
// cell of the picture, not a character to read.
bool IsBlockCharacter(char32_t ch);

// The cell whose two colours and pattern come nearest to the parts'
// colours (0xRRGGBB, row-major, as many as the shape has parts): a blank
// where one colour is nearest, the upper part always in the background.
Cell NearestBlockCell(BlockSymbols symbols, std::span<const std::uint32_t> parts);
