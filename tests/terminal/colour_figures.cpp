// Prints how far the terminal's 256- and 16-colour pictures are from the
// game's own colours, every pixel shown (320x100 cells): the mean error per
// channel (0..255), the mean change of hue of the pixels that have one
// (OKLab chroma 0.03 or more; degrees, a pixel turned grey counting 180),
// and the share of those turned grey. Run by scripts/measure-terminal-colours.sh.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/screen_image.h"
#include "platform/terminal/colour_reduction.h"
#include "platform/terminal/screen_cells.h"
#include "tests/terminal/replayed_screens.h"

namespace {

struct Lab {
  double l, a, b;
};

Lab OkLab(std::uint32_t rgb) {
  auto linear = [](std::uint32_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb >> 16 & 255), g = linear(rgb >> 8 & 255), b = linear(rgb & 255);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

void Measure(const char* name, const ScreenState& screen, ColourDepth depth) {
  CellGrid grid;
  grid.Resize(320, 100);
  ScreenCells(screen, LayOutCells(320, 100, 320, 200), CellOptions{.depth = depth}, grid);
  ColourReducer(depth).Reduce(grid, TextInkOnGround(screen));
  const IndexedImage image = RenderScreen(screen);
  double channel = 0, hue = 0;
  double pixels = 0, coloured = 0, grey = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const PaletteEntry& p = image.palette[image.pixels[static_cast<std::size_t>(y) * 320 + x]];
      const std::uint32_t want = std::uint32_t{Expand6To8(p.r)} << 16 | std::uint32_t{Expand6To8(p.g)} << 8 | Expand6To8(p.b);
      CellColour upper, lower;
      grid.at(x, y / 2).Halves(upper, lower);
      const std::uint32_t have = TerminalPaletteRgb(static_cast<int>((y % 2 == 0 ? upper : lower).value));
      for (int shift : {16, 8, 0}) channel += std::abs(static_cast<int>(want >> shift & 255) - static_cast<int>(have >> shift & 255));
      ++pixels;
      const Lab a = OkLab(want), b = OkLab(have);
      if (std::hypot(a.a, a.b) < 0.03) continue;
      ++coloured;
      if (std::hypot(b.a, b.b) < 0.015) {
        ++grey;
        hue += 180;
        continue;
      }
      double d = std::fabs(std::atan2(a.b, a.a) - std::atan2(b.b, b.a)) * 180 / std::numbers::pi;
      hue += d > 180 ? 360 - d : d;
    }
  }
  std::printf("%-14s %-4s %8.2f %8.1f %7.1f%%\n", name, depth == ColourDepth::Colours16 ? "16" : "256",
              channel / (3.0 * pixels), coloured > 0 ? hue / coloured : 0.0, coloured > 0 ? 100.0 * grey / coloured : 0.0);
}

}  // namespace

int main() {
  const struct {
    const char* name;
    std::string script;
  } screens[] = {{"title", ""},
                 {"title menu", kToTheMenu},
                 {"first town", kToTheMenu + "key enter\ntype Bram\nkey enter\n"},
                 {"status screen", kToTheStatusScreen},
                 {"battle", kToABattle}};
  std::printf("%-14s %-4s %8s %8s %8s\n", "screen", "of", "channel", "hue", "grey");
  for (ColourDepth depth : {ColourDepth::Colours256, ColourDepth::Colours16}) {
    for (const auto& screen : screens) Measure(screen.name, ScreenAfter(screen.script).game->screen, depth);
  }
}
