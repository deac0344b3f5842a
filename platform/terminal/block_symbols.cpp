/*
 * Fits the colours of a cell's parts to one character and two colours by trying each distinct
 * split of the parts. NearestBlockCell averages both sides of a split, sums the squared channel
 * errors and keeps the split with the lowest sum. BlockCharacter turns its mask into a character,
 * through a table or, for sextants, by arithmetic. A mask holds one bit per part, row by row from
 * the top left.
 */
#include "platform/terminal/block_symbols.h"

#include <array>
#include <cstdint>

namespace {

// Bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
constexpr std::array<char32_t, 16> kQuadrants = {
    U' ',    0x2598, 0x259D, 0x2580, 0x2596, 0x258C, 0x259E, 0x259B,
    0x2597, 0x259A, 0x2590, 0x259C, 0x2584, 0x2599, 0x259F, 0x2588,
};

// The sextants are U+1FB00 onwards in the order of their bits, less the
// four patterns that have characters of their own.
char32_t Sextant(unsigned mask) {
  constexpr unsigned kLeftColumn = 1 | 4 | 16, kRightColumn = 2 | 8 | 32, kAll = 63;
  if (mask == 0) return U' ';
  if (mask == kAll) return kFullBlock;
  if (mask == kLeftColumn) return 0x258C;
  if (mask == kRightColumn) return 0x2590;
  // The two column patterns, masks 21 and 42, have no place in the block, so later masks move
  // down: 1 gives U+1FB00, 22 gives U+1FB14 and 62 gives U+1FB3B, the last sextant
  // IsBlockCharacter accepts.
  return 0x1FB00 + mask - 1 - (mask > kLeftColumn ? 1 : 0) - (mask > kRightColumn ? 1 : 0);
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

}  // namespace

SymbolShape ShapeOf(BlockSymbols symbols) {
  switch (symbols) {
    case BlockSymbols::Halves: return {1, 2};
    case BlockSymbols::Quadrants: return {2, 2};
    case BlockSymbols::Sextants: return {2, 3};
  }
  return {};
}

bool IsBlockCharacter(char32_t ch) {
  return ch == U' ' || (ch >= 0x2580 && ch <= 0x259F) || (ch >= 0x1FB00 && ch <= 0x1FB3B);
}

char32_t BlockCharacter(BlockSymbols symbols, unsigned mask) {
  switch (symbols) {
    case BlockSymbols::Halves: return mask == 0 ? U' ' : mask == 1 ? kUpperHalfBlock : mask == 2 ? kLowerHalfBlock : kFullBlock;
    case BlockSymbols::Quadrants: return kQuadrants[mask & 15];
    case BlockSymbols::Sextants: return Sextant(mask & 63);
  }
  return U' ';
}

Cell NearestBlockCell(BlockSymbols symbols, std::span<const std::uint32_t> parts) {
  const unsigned n = static_cast<unsigned>(parts.size());
  std::int64_t bestError = -1;
  Cell best;
  // The top left part is always background: a pattern and its inverse are
  // one choice.
  for (unsigned mask = 0; mask < (1u << n); mask += 2) {
    std::array<std::int64_t, 3> sum[2] = {};
    std::int64_t count[2] = {};
    for (unsigned i = 0; i < n; ++i) {
      const int side = mask >> i & 1;
      ++count[side];
      for (int c = 0; c < 3; ++c) sum[side][c] += Channel(parts[i], 16 - 8 * c);
    }
    std::uint32_t mean[2] = {};
    for (int side = 0; side < 2; ++side) {
      // Mask 0 leaves side 1 without parts, and its mean would divide by zero.
      if (count[side] == 0) continue;
      for (int c = 0; c < 3; ++c) {
        // Adding half the count rounds to nearest: a sum of 5 over 2 parts gives 3.
        mean[side] |= static_cast<std::uint32_t>((sum[side][c] + count[side] / 2) / count[side]) << (16 - 8 * c);
      }
    }
    std::int64_t error = 0;
    for (unsigned i = 0; i < n; ++i) {
      const std::uint32_t m = mean[mask >> i & 1];
      for (int c = 0; c < 3; ++c) {
        const std::int64_t d = Channel(parts[i], 16 - 8 * c) - Channel(m, 16 - 8 * c);
        error += d * d;
      }
    }
    // On a tie the earlier mask stays, so parts of one colour keep the blank from mask 0.
    if (bestError >= 0 && error >= bestError) continue;
    bestError = error;
    // Equal means would make the pattern invisible, so a blank stands for it.
    if (mask == 0 || mean[0] == mean[1]) {
      best = Cell{U' ', RgbColour(mean[0]), RgbColour(mean[0])};
    } else {
      best = Cell{BlockCharacter(symbols, mask), RgbColour(mean[1]), RgbColour(mean[0])};
    }
  }
  return best;
}
