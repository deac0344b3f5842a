// Colours for terminals without 24-bit colour: each RGB colour becomes the
// nearest entry of the terminal's palette (the 240 colours of a 256-colour
// terminal beyond the sixteen, which every such terminal shows alike, or
// the sixteen standard colours), nearest in OKLab, a space in which equal
// distances look about equally different, with a change of hue counting
// twice a change of lightness or chroma, so that a colour keeps its hue
// rather than turn grey. A text never comes out in the colour of what it
// stands on. Results are kept, so a colour is looked up once.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/terminal/cell_texts.h"
#include "platform/terminal/cells.h"

// The RGB the reduction takes a terminal's palette entry `index` to show:
// xterm's colour cube and grey ramp from 16 on, the sixteen as tmux and
// most terminals give them by default.
std::uint32_t TerminalPaletteRgb(int index);

// A colour in OKLab: lightness, and the two axes whose angle is its hue and
// whose length its chroma.
struct OkLabColour {
  double l = 0, a = 0, b = 0;
};
OkLabColour ToOkLab(std::uint32_t rgb);

class ColourReducer {
 public:
  explicit ColourReducer(ColourDepth depth);

  // The palette entry nearest to `rgb`; with `avoid` >= 0, the nearest other
  // than that one.
  int Nearest(std::uint32_t rgb, int avoid = -1) const;

  // Every RGB colour of `grid` as the terminal's palette entry. A cell that
  // holds a character (not a block) keeps its foreground apart from its
  // background; so does each ink of `texts` from its ground, wherever the
  // ink's colour is used in this grid.
  void Reduce(CellGrid& grid, std::span<const InkOnGround> texts = {});

 private:
  int Known(std::uint32_t rgb);

  int first_ = 16, end_ = 256;  // the palette entries used
  std::unordered_map<std::uint32_t, int> known_;
};
