/*
 * Turns the screen state into a self-contained indexed picture, copying pixels and palette so that
 * later drawing cannot alter it, and compares two such pictures by value.
 */
#include "platform/screen_image.h"

#include <algorithm>

#include "platform/charset/charset.h"

IndexedImage RenderScreen(const ScreenState& s) {
  IndexedImage image;
  image.palette = s.palette;
  if (s.mode != ModeText80) {
    image.width = ScreenWidth(s);
    image.height = ScreenHeight(s);
    image.pixels = s.pixels;
    image.colours = s.mode == ModeGraphics256 ? 256 : 16;
    return image;
  }
  // The text screen: 80 x 25 cells of 8 x 14 dots on black.
  constexpr int kCellHeight = 14;
  image.width = 80 * 8;
  image.height = kTextRows * kCellHeight;
  image.colours = 16;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < 80; ++col) {
      const TextCell cell = s.text[static_cast<std::size_t>(row) * kMaxTextColumns + col];
      const auto glyph = Glyph8x14(cell.ch);
      const auto colour = static_cast<std::uint8_t>(cell.colour & 15);
      for (int y = 0; y < kCellHeight; ++y) {
        std::uint8_t* line = image.pixels.data() + static_cast<std::size_t>(row * kCellHeight + y) * image.width + col * 8;
        // Bit 0x80 is the leftmost dot; a cell in colour 0 leaves no trace on the black ground.
        for (int x = 0; x < 8; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? colour : 0;
      }
    }
  }
  return image;
}

bool SamePalette(const std::array<PaletteEntry, 256>& a, const std::array<PaletteEntry, 256>& b) {
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const PaletteEntry& p, const PaletteEntry& q) { return p.r == q.r && p.g == q.g && p.b == q.b; });
}

// All 256 palette entries count, even those past `colours`, so a 16-colour picture differs after a
// change to entry 200 that none of its pixels use.
bool PicturesLookAlike(const IndexedImage& a, const IndexedImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels && SamePalette(a.palette, b.palette);
}
