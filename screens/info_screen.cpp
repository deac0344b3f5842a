/*
 * Draws the credits over a tiled background, then animates the walking hero until a key comes. The
 * text is drawn once, and the animation repaints only the hero's spot, so the credits must be
 * complete before the loop starts.
 */
#include "screens/info_screen.h"

#include <array>
#include <string>

#include "assets/font.h"
#include "assets/image_bank.h"
#include "assets/palette.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "screens/closing_screen.h"

namespace {

// The second credit's web address, as short as the line allows.
constexpr std::string_view kPixelweaveAddress = "https://pixelweave.example";
// Checked when compiling, so a longer address fails the build instead of running past the line.
static_assert(kPixelweaveAddress.size() <= 29, "a credit line has room for 29 characters");

struct CreditLine {
  std::string_view text;
  int colour, x, y, scale;
};

// Each sprite has its mask in the image bank under the same name with an "m" added: "guyd2" is
// drawn through "guyd2m".
void DrawMasked(Game& g, int x, int y, const char* sprite) {
  DrawMaskedImage(g, x, y, BankImage(g, std::string(sprite) + "m"), BankImage(g, sprite));
}

}  // namespace

void InfoScreen(Game& g) {
  Waiting waiting(g);
  SetupPalette(g);
  ClearScreen(g);
  const auto background = BankImage(g, "rw");
  for (int x = 1; x <= 289; x += kTilePixels) {
    for (int y = 1; y <= 177; y += kTilePixels) DrawImage(g, x, y, background, RasterCopy);
  }
  const std::array<CreditLine, 14> credits = {{
      {"Marrowdeep Info", 3, 52, 2, 2},
      {"Programmer:", 12, 1, 25, 1},
      {"Quennick", 9, 1, 36, 1},
      {"Graphics:", 12, 1, 56, 1},
      {"Quennick", 9, 1, 66, 1},
      {"Idea:", 12, 1, 86, 1},
      {"Quennick", 9, 1, 96, 1},
      {"Special Thanks to:", 12, 1, 116, 1},
      {"Ormsby - For The Tile Engine!", 6, 1, 126, 1},
      {kWebAddress, 6, 1, 136, 1},
      {"and ", 7, 1, 156, 1},
      {"Brackenfold", 9, 1, 166, 1},
      {"for Pixelweave", 9, 1, 176, 1},
      {kPixelweaveAddress, 9, 1, 186, 1},
  }};
  for (const CreditLine& line : credits) DrawTextAt(g, line.text, line.colour, line.x, line.y, line.scale);
  // A key is read at the start of a walking cycle; the cycle still runs to its
  // end before the screen is left.
  std::string key;
  // The test comes last, so at least one full cycle is shown even if a key is already waiting.
  do {
    key = PollKey(g);
    DrawMasked(g, 90, 25, "guyd2");
    PlayMusic(g, "p15");
    // Puts the background back over the old frame; without it the next masked frame would be drawn
    // on top of the last one.
    DrawImage(g, 90, 25, background, RasterCopy);
    DrawMasked(g, 90, 25, "guyd1");
    PlayMusic(g, "p15");
    DrawImage(g, 90, 25, background, RasterCopy);
  } while (key.empty());
}
