// The game's texts in a picture too coarse for their dots: where a cell
// covers more than half of a glyph's height, a text the game drew (in its
// dot font, or in the PC's 8x8 characters of the text rows) is written as
// the terminal's own characters, one cell each from the text's first cell,
// and its dots are left out of the picture around them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/cell_layout.h"

struct CellText {
  int column = 0, row = 0;  // the first character's cell, counted in the picture
  std::u32string characters;
  std::uint8_t colour = 0;  // the palette entry it was drawn in
};

struct CellTexts {
  std::vector<CellText> texts;
  // One flag per pixel of the 320x200 screen: a dot of one of the texts.
  std::vector<bool> ink;
};

// A palette entry as 24-bit RGB.
std::uint32_t PaletteRgb(const PaletteEntry& entry);

// Two colours that must stay two: a text's ink and the ground around it.
struct InkOnGround {
  std::uint32_t ink = 0, ground = 0;
};

// Every text that stands on the 256-colour screen, as its colour and the
// colour most of the pixels around its dots have.
std::vector<InkOnGround> TextInkOnGround(const ScreenState& screen);

// The texts that still stand on the 256-colour screen and that `layout`
// is too coarse to show; none where it shows every glyph whole enough.
CellTexts TextsAsCharacters(const ScreenState& screen, const CellLayout& layout);
