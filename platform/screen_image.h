// What the screen shows, as one indexed picture: the backends present it and
// the screenshot writers save it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indexes, row-major
  std::array<PaletteEntry, 256> palette{};
  int colours = 256;  // entries of the palette in use
};

// The 256-colour mode at 320x200 with its palette; the 16-colour mode at
// 640x350; the text screen drawn from its 8x14 glyphs at 640x350. The 16 text
// colours show palette entries 0..15 of the current palette.
IndexedImage RenderScreen(const ScreenState& s);

// Whether two pictures look alike: the same size, pixels and colours. A
// display leaves a picture that came out the same as the one it shows.
bool PicturesLookAlike(const IndexedImage& a, const IndexedImage& b);
// Whether two palettes hold the same colours.
bool SamePalette(const std::array<PaletteEntry, 256>& a, const std::array<PaletteEntry, 256>& b);

// 6-bit DAC component to 8 bits: v << 2 | v >> 4, so 63 becomes 255 exactly.
constexpr std::uint8_t Expand6To8(std::uint8_t v) {
  return static_cast<std::uint8_t>((v & 63) << 2 | (v & 63) >> 4);
}
