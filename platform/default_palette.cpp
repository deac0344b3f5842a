// The VGA's power-on palette for the 256-colour mode: the 16 text colours, a
// grey ramp, nine rings of 24 hues (three saturations at three brightnesses),
// and eight black entries.
#include <array>

#include "platform/screen.h"

namespace {

// One ring of 24 hues running blue, magenta, red, yellow, green, cyan, given
// the five component levels from the lowest (the unsaturated part) to the highest.
void AppendRing(std::array<PaletteEntry, 256>& p, int& at, const std::array<int, 5>& lv) {
  auto put = [&](int r, int g, int b) {
    p[at++] = PaletteEntry{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
  };
  const int lo = lv[0], hi = lv[4];
  for (int i = 0; i <= 4; ++i) put(lv[i], lo, hi);  // blue to magenta
  for (int i = 3; i >= 0; --i) put(hi, lo, lv[i]);  // magenta to red
  for (int i = 1; i <= 4; ++i) put(hi, lv[i], lo);  // red to yellow
  for (int i = 3; i >= 0; --i) put(lv[i], hi, lo);  // yellow to green
  for (int i = 1; i <= 4; ++i) put(lo, hi, lv[i]);  // green to cyan
  for (int i = 3; i >= 1; --i) put(lo, lv[i], hi);  // cyan back towards blue
}

std::array<PaletteEntry, 256> MakeDefaultPalette() {
  std::array<PaletteEntry, 256> p{};
  constexpr std::array<std::array<int, 3>, 16> text = {{
      {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
  }};
  int at = 0;
  for (const auto& c : text) {
    p[at++] = PaletteEntry{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])};
  }
  constexpr std::array<int, 16> greys = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int g : greys) p[at++] = PaletteEntry{static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g)};
  constexpr std::array<std::array<int, 5>, 9> rings = {{
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
  }};
  for (const auto& ring : rings) AppendRing(p, at, ring);
  // 248..255 stay black.
  return p;
}

}  // namespace

const std::array<PaletteEntry, 256>& DefaultVgaPalette() {
  static const std::array<PaletteEntry, 256> palette = MakeDefaultPalette();
  return palette;
}
