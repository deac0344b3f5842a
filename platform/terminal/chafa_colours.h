// Colour reduction for terminals without 24-bit colour, done by chafa: each
// RGB colour becomes the nearest entry of the terminal's palette (the 240
// colours of a 256-colour terminal that every such terminal shows alike, or
// the sixteen standard colours). Results are kept, so a colour is looked up
// once; the colours still missing from a grid are reduced in one batch.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/terminal/cells.h"

class ChafaColours {
 public:
  explicit ChafaColours(ColourDepth depth) : depth_(depth) {}

  // Every RGB colour of `grid` as the terminal's palette entry.
  void Reduce(CellGrid& grid);

 private:
  void ReduceMissing(const std::vector<std::uint32_t>& colours);

  ColourDepth depth_;
  std::unordered_map<std::uint32_t, int> known_;
};
