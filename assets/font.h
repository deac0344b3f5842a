// The game's own 6 x 8 dot font and the text renderer of the play screen.
#pragma once

#include <string_view>

struct Game;

// Fills FontDots from "font.dat": characters 1..126, rows 1..8, columns 1..6.
void FontLoad(Game& g);

// Draws text in ModeGraphics256, each dot a scale x scale square, transparent
// where a dot is empty. Like the old routine it rewrites the caller's scale
// (clamped to 1..10), y (divided by the scale, rounded down) and, when x is
// 999, x (the left edge that centres the text on the screen).
void DrawText(Game& g, std::string_view text, int colour, int& x, int& y, int& scale);

// The same with values a caller does not keep.
inline void DrawTextAt(Game& g, std::string_view text, int colour, int x, int y, int scale) {
  DrawText(g, text, colour, x, y, scale);
}
