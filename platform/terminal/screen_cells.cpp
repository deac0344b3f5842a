/*
 * Turns the game's screen into a grid of terminal cells. ScreenCells blanks the grid, then hands
 * it to TextCells in 80-column text mode or to PictureCells in other modes. PictureCells renders
 * the screen to pixels and gives each cell two samples, one above the other, taken through
 * Average. ReduceColours is a separate pass over a filled grid, for terminals without 24-bit
 * colour.
 */
#include "platform/terminal/screen_cells.h"

#include "platform/charset/charset.h"
#include "platform/screen_image.h"

namespace {

// Packs the widened channels as 0xRRGGBB, the form Average and Blend take apart again.
std::uint32_t PaletteRgb(const PaletteEntry& p) {
  return std::uint32_t{Expand6To8(p.r)} << 16 | std::uint32_t{Expand6To8(p.g)} << 8 | Expand6To8(p.b);
}

void TextCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid) {
  auto colour = [&](int pc) {
    // Below true colour the number is remapped, as PC colour 1 becomes terminal colour 4, and the
    // screen's palette has no effect.
    return options.depth == ColourDepth::TrueColour ? RgbColour(PaletteRgb(screen.palette[pc]))
                                                    : IndexedColour(TerminalColourOfPcColour(pc));
  };
  const CellColour black = colour(0);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kMaxTextColumns; ++column) {
      const TextCell& text = screen.text[static_cast<std::size_t>(row) * kMaxTextColumns + column];
      Cell cell{U' ', colour(text.colour & 15), black};
      const char32_t ch = Cp437ToUnicode(text.ch);
      // A character in black on black shows nothing.
      if ((text.colour & 15) == 0 || ch == U' ') {
        cell.ch = U' ';
      } else if (options.unicode || ch < 0x7F) {
        cell.ch = ch;
      } else if (ch == kFullBlock) {
        cell = Cell{U' ', cell.fg, cell.fg};  // a solid cell as a coloured blank
      } else {
        cell.ch = U'?';
      }
      grid.at(layout.left + column, layout.top + row) = cell;
    }
  }
}

// The average colour of the pixels [x0, x1) x [y0, y1), clipped to the picture.
std::uint32_t Average(const IndexedImage& image, const std::array<std::uint32_t, 256>& rgb, int x0, int x1, int y0,
                      int y1) {
  // Only the far edges are clipped, so x0 and y0 must not be negative.
  if (x1 > image.width) x1 = image.width;
  if (y1 > image.height) y1 = image.height;
  // At one pixel per sample, the usual case when enlarging, the sums are skipped.
  if (x1 - x0 == 1 && y1 - y0 == 1) return rgb[image.pixels[static_cast<std::size_t>(y0) * image.width + x0]];
  std::uint32_t r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* line = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t c = rgb[line[x]];
      r += c >> 16;
      g += c >> 8 & 0xFF;
      b += c & 0xFF;
      ++n;
    }
  }
  if (n == 0) return 0;
  // Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives 3, not 2.
  return (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b) {
  auto half = [&](int shift) { return (((a >> shift & 0xFF) + (b >> shift & 0xFF) + 1) / 2) << shift; };
  return half(16) | half(8) | half(0);
}

void PictureCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid) {
  const IndexedImage image = RenderScreen(screen);
  std::array<std::uint32_t, 256> rgb{};
  for (int i = 0; i < 256; ++i) rgb[i] = PaletteRgb(image.palette[i]);
  const int k = layout.shrink;
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      std::uint32_t upper, lower;
      if (layout.grow > 1) {
        const int x = column / layout.grow;
        // With grow 3, row 1 covers half-rows 2 and 3, which fall in picture rows 0 and 1.
        const int yUpper = 2 * row / layout.grow;
        const int yLower = (2 * row + 1) / layout.grow;
        upper = Average(image, rgb, x, x + 1, yUpper, yUpper + 1);
        lower = yLower < image.height ? Average(image, rgb, x, x + 1, yLower, yLower + 1) : upper;
      } else {
        const int x = column * k;
        // With k 2, row 3 starts at pixel row 12: the upper half averages rows 12 and 13, the
        // lower 14 and 15.
        const int y = 2 * row * k;
        upper = Average(image, rgb, x, x + k, y, y + k);
        // Past the picture's last row the upper colour is repeated, so an odd height leaves no
        // black edge.
        lower = y + k < image.height ? Average(image, rgb, x, x + k, y + k, y + 2 * k) : upper;
      }
      Cell cell;
      if (upper == lower) {
        cell = Cell{U' ', RgbColour(upper), RgbColour(lower)};
      } else if (options.unicode) {
        cell = Cell{kUpperHalfBlock, RgbColour(upper), RgbColour(lower)};
      } else {
        // Without half blocks a cell can show one colour only, so the two halves are averaged.
        const std::uint32_t both = Blend(upper, lower);
        cell = Cell{U' ', RgbColour(both), RgbColour(both)};
      }
      grid.at(layout.left + column, layout.top + row) = cell;
    }
  }
}

}  // namespace

void ScreenCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid) {
  // Clearing comes first because the layout may cover just part of the grid; when it does not fit,
  // the grid stays blank.
  for (Cell& cell : grid.cells) cell = Cell{};
  if (!layout.fits) return;
  if (screen.mode == ModeText80)
    TextCells(screen, layout, options, grid);
  else
    PictureCells(screen, layout, options, grid);
}

void ReduceColours(CellGrid& grid, const std::function<CellColour(std::uint32_t rgb)>& reduce) {
  for (Cell& cell : grid.cells) {
    // Colours given by number are left as they are.
    if (cell.fg.kind == CellColour::Rgb) cell.fg = reduce(cell.fg.value);
    if (cell.bg.kind == CellColour::Rgb) cell.bg = reduce(cell.bg.value);
  }
}
