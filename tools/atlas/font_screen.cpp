#include <string_view>

#include "tools/atlas/atlas_pages.h"

namespace {

// Text as the game's DrawText puts it: the top dot row at y + 1 (scale 1).
void DrawGameText(Canvas& screen, std::string_view text, Rgb colour, int x, int y, int scale, const FontDots& dots) {
  const int ys = y / scale;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto code = static_cast<unsigned char>(text[k]);
    if (code > kLastFontCode) continue;
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int col = 0; col < kGlyphColumns; ++col) {
        if (!dots[code][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]) continue;
        screen.Fill(x + 6 * scale * static_cast<int>(k) + col * scale, (ys + row + 1) * scale, scale, scale, colour);
      }
    }
  }
}

// The bevelled black message box of the game's windows.
void DrawBox(Canvas& screen, int x1, int y1, int x2, int y2, const RgbPalette& palette) {
  const Rgb bevel[] = {palette[8], palette[7], palette[8], palette[0]};
  for (int i = 0; i < 4; ++i) screen.Outline(x1 + i, y1 + i, x2 - x1 + 1 - 2 * i, y2 - y1 + 1 - 2 * i, 1, bevel[i]);
  screen.Fill(x1 + 4, y1 + 4, x2 - x1 - 7, y2 - y1 - 7, palette[0]);
}

}  // namespace

Canvas RenderFontScreen(const FontDots& dots, const RgbPalette& palette) {
  Canvas screen(320, 200, palette[1]);
  const Rgb white = palette[15];
  DrawBox(screen, 4, 4, 315, 62, palette);
  std::string all;
  for (int code = 32; code <= 126; ++code) all += static_cast<char>(code);
  DrawGameText(screen, all.substr(0, 48), white, 12, 9, 1, dots);
  DrawGameText(screen, all.substr(48), white, 12, 19, 1, dots);
  std::string symbols;
  for (int code = 1; code < 32; ++code) symbols += static_cast<char>(code);
  DrawGameText(screen, symbols, palette[14], 12, 29, 1, dots);
  DrawGameText(screen, "Hello Traveller!", palette[239], 12, 40, 2, dots);

  DrawBox(screen, 40, 70, 260, 126, palette);
  DrawGameText(screen, "Do you want to stay at the Inn?", white, 55, 75, 1, dots);
  DrawGameText(screen, "It costs 10 gold. (Y/N)", white, 55, 84, 1, dots);
  DrawGameText(screen, "You hit him for 3 Damage", white, 55, 93, 1, dots);
  DrawGameText(screen, "Its The Giant Snake!", palette[12], 55, 102, 1, dots);
  DrawGameText(screen, "quick jumping fox; lazy dogs.", palette[11], 55, 111, 1, dots);

  DrawBox(screen, 40, 130, 260, 190, palette);
  DrawGameText(screen, "I cant escort anyone right now.", white, 50, 135, 1, dots);
  DrawGameText(screen, "Im waiting for a gobling worker", white, 50, 145, 1, dots);
  DrawGameText(screen, "to get the gold to me.", white, 50, 155, 1, dots);
  DrawGameText(screen, "Graveyard", white, 55, 165, 1, dots);
  DrawGameText(screen, "          -> ", white, 55, 174, 1, dots);
  return screen;
}
