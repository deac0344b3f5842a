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
      const OkLabColour a = ToOkLab(want), b = ToOkLab(have);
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
