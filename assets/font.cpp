#include "assets/font.h"

#include <cmath>
#include <cstdint>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "shell/game.h"

void FontLoad(Game& g) {
  OpenTextFile(g, "font.dat", 1);
  for (int character = 1; character <= 126; ++character) {
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 6; ++column) g.FontDots[character][row][column] = ReadNumber(g, 1);
    }
  }
  CloseAllFiles(g);
}

namespace {

// Shown when a dot of the font is neither 0 nor 1; drawing then goes on, on
// the now black screen with the default palette.
void FontErrorScreen(Game& g) {
  Waiting waiting(g, "FontErrorScreen");
  ClearScreen(g);
  SetScreenMode(g, ModeGraphics16);
  g.backend->Beep();
  SetTextColour(g, 4);
  PrintLine(g, "Error in FONTDATA.DAT");
  PrintLine(g, "This could be the result of unauthorized tampering with the file.");
  PrintLine(g, "To fix: edit FONTDATA.DAT; make sure only 1's, 0's, and commas are there.");
  PrintLine(g, "");
  PrintLine(g, "Program will now continue, but may exhibit erratic behavior...");
  while (PollKey(g).empty()) {
  }
  SetScreenMode(g, ModeGraphics256);
}

}  // namespace

void DrawText(Game& g, std::string_view text, int colour, int& x, int& y, int& scale) {
  if (scale > 10) scale = 10;
  if (scale < 1) scale = 1;
  y = static_cast<int>(std::floor(static_cast<double>(y) / scale));
  const int ys = y;
  if (x == 999) x = 160 - static_cast<int>(text.size()) * scale * 3;
  // At scale 1 on the 256-colour screen a dot is one pixel, written here
  // directly; the screen is marked changed once for all the dots drawn since
  // the last mark, before anything else can look at it. Any other dot is a
  // box, and a colour the screen lacks is left to FillBox to refuse.
  ScreenState& s = g.screen;
  const bool direct = scale == 1 && s.mode == ModeGraphics256 && colour >= 0 && colour <= MaxColour(s);
  bool drawn = false;
  int dot = 0;  // the colour of the last dot read, kept across a bad value
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int code = static_cast<unsigned char>(text[k]);
    // Codes above 128 have no dots: an empty cell of the usual width.
    if (code > 128) continue;
    const int left = x + 6 * scale * static_cast<int>(k);
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 6; ++column) {
        const int v = g.FontDots[code][row][column];
        if (v == 0) {
          dot = 0;
        } else if (v == 1) {
          dot = colour;
        } else {
          if (drawn) MarkScreenChanged(s);
          drawn = false;
          FontErrorScreen(g);
        }
        if (dot == 0) continue;
        const int px = left + (column - 1) * scale;
        const int py = (ys + row) * scale;
        if (direct) {  // the error screen, too, ends on the 256-colour screen
          if (px >= 0 && px < 320 && py >= 0 && py < 200) s.pixels[static_cast<std::size_t>(py) * 320 + px] = static_cast<std::uint8_t>(dot);
          drawn = true;
        } else {
          FillBox(g, px, py, px + scale - 1, py + scale - 1, dot);
        }
      }
    }
  }
  if (drawn) MarkScreenChanged(s);
}
