// The font sheet is drawn by the game itself: its window and its text routine
// on a headless game's screen, so the sheet shows what the game shows.
#include <memory>
#include <string_view>

#include "assets/font.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"
#include "screens/message_box.h"
#include "screens/window.h"
#include "tools/atlas/atlas_pages.h"

// Copies the dots into a headless game's font table, draws with the game's own routines, then
// reads the finished screen back through the caller's palette. The backend is declared before the
// game, so it is destroyed after it.
Canvas RenderFontScreen(const FontDots& dots, const RgbPalette& palette) {
  HeadlessBackend backend;
  auto game = std::make_unique<Game>(backend);
  Game& g = *game;
  SetScreenMode(g, ModeGraphics256);
  // The game's font table counts its rows and columns from 1.
  for (std::size_t code = 0; code < dots.size(); ++code) {
    for (std::size_t row = 0; row < dots[code].size(); ++row) {
      for (std::size_t col = 0; col < dots[code][row].size(); ++col) {
        // Dot row 0, column 0 lands at [1][1] and row 7, column 5 at [8][6]; the character code is
        // not shifted.
        g.FontDots[code][row + 1][col + 1] = dots[code][row][col];
      }
    }
  }
  // Covers the whole screen first, since the windows and text go on top of it.
  FillBox(g, 0, 0, 319, 199, 1);
  DrawWindow(g, 4, 4, 315, 62);
  std::string all;
  for (int code = 32; code <= 126; ++code) all += static_cast<char>(code);
  // Codes 32 to 126 are 95 characters; at 6 dots each they would need 570 pixels, so they are
  // split into rows of 48 and 47.
  DrawTextAt(g, all.substr(0, 48), 15, 12, 9, 1);
  DrawTextAt(g, all.substr(48), 15, 12, 19, 1);
  std::string symbols;
  for (int code = 1; code < 32; ++code) symbols += static_cast<char>(code);
  DrawTextAt(g, symbols, 14, 12, 29, 1);
  DrawTextAt(g, "Hello Traveller!", 239, 12, 40, 2);

  DrawWindow(g, 40, 70, 260, 126);
  DrawTextAt(g, "Do you want to stay at the Inn?", 15, 55, 75, 1);
  DrawTextAt(g, "It costs 10 gold. (Y/N)", 15, 55, 84, 1);
  DrawTextAt(g, "You hit him for 3 Damage", 15, 55, 93, 1);
  DrawTextAt(g, "Its The Giant Snake!", 12, 55, 102, 1);
  DrawTextAt(g, "quick jumping fox; lazy dogs.", 11, 55, 111, 1);

  DrawWindow(g, 40, 130, 260, 190);
  DrawTextAt(g, "I cant escort anyone right now.", 15, 50, kBoxRow1, 1);
  DrawTextAt(g, "Im waiting for a gobling worker", 15, 50, kBoxWideRow2, 1);
  DrawTextAt(g, "to get the gold to me.", 15, 50, kBoxWideRow3, 1);
  DrawTextAt(g, "Graveyard", 15, 55, kBoxWideRow4, 1);
  DrawTextAt(g, "          -> ", 15, 55, kBoxWideRow4 + kBoxLineStep, 1);

  Canvas screen(320, 200);
  for (int y = 0; y < 200; ++y) {
    // Screen pixels are palette indexes stored row by row: x 10, y 2 is entry 2 * 320 + 10 = 650.
    for (int x = 0; x < 320; ++x) screen.Fill(x, y, 1, 1, palette[g.screen.pixels[static_cast<std::size_t>(y) * 320 + x]]);
  }
  return screen;
}
