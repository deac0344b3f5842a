// The texts the game drew in its dot font that still stand on the screen.
// A display that cannot show every pixel (a small terminal) writes them as
// its own characters instead of blurring their dots away; nothing the game
// does reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScreenState;

// One text call: its characters and the dots each one set. A character's
// glyph is 6 x 8 dots, each a scale x scale square; bit row * 6 + column
// (from 0, top left) is set where a dot was drawn.
struct DrawnText {
  int x = 0, top = 0;  // the first glyph's top-left pixel
  int scale = 1;
  std::uint8_t colour = 0;
  std::string text;
  std::vector<std::uint64_t> glyphs;  // one per character of `text`
};

inline constexpr int kDrawnGlyphWidth = 6;
inline constexpr int kDrawnGlyphHeight = 8;

// Keeps `text` among the screen's drawn texts. The ones whose dots have been
// drawn over since, and an earlier call with the same text in the same
// place, are forgotten, so the list holds about what the screen shows.
void NoteDrawnText(ScreenState& screen, DrawnText text);

// Every dot of `text` still shows its colour on the 256-colour screen.
bool DrawnTextStands(const ScreenState& screen, const DrawnText& text);

// The character printed at text row `row`, column `column` (from 0) of the
// 256-colour screen still shows there: its cell holds exactly its 8x8 glyph
// in its colour on black, as printing left it, and it is no blank.
bool PrintedCharacterStands(const ScreenState& screen, int row, int column);
