/*
 * Turns a screen state into the grid of cells that the terminal then shows. ScreenCells blanks the
 * grid and hands it to TextCells or PictureCells by the screen's mode. The picture path renders
 * the whole image once, looks its palette up as packed RGB in a Source, and averages the pixels
 * under each half or finer part of a cell. Texts go in last, over the finished blocks, so their
 * cells are written twice. ReduceColours is a separate pass over a filled grid.
 */
#include "platform/terminal/screen_cells.h"

#include "platform/charset/charset.h"
#include "platform/screen_image.h"
#include "platform/terminal/cell_texts.h"

#include <algorithm>
#include <span>

namespace {

void TextCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid) {
  auto colour = [&](int pc) {
    return options.depth == ColourDepth::TrueColour ? RgbColour(PaletteRgb(screen.palette[pc]))
                                                    : IndexedColour(TerminalColourOfPcColour(pc));
  };
  const CellColour black = colour(0);
  // With fewer rows than the screen has, this shifts the window down so that a last row in use
  // stays in view. The loop below relies on layout.rows being no more than the screen's own text
  // rows.
  const int firstRow = FirstTextRowShown(screen, layout.rows);
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < kMaxTextColumns; ++column) {
      const TextCell& text = screen.text[static_cast<std::size_t>(firstRow + row) * kMaxTextColumns + column];
      // Only the low four bits of the attribute count; the ground is black whatever the higher
      // bits say.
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

// The picture as cells read it: its pixels' colours, the rows shown, and
// the dots of the texts written as characters, which the cells leave out.
struct Source {
  const IndexedImage& image;
  // Palette index to packed 0xRRGGBB, filled by PictureCells before anything is averaged.
  std::array<std::uint32_t, 256> rgb{};
  // May be less than image.height; the averages clip to this, not to the image.
  int height = 0;
  // One flag per pixel, row by row at the image's width; null or empty means that no pixel is left
  // out.
  const std::vector<bool>* ink = nullptr;

  bool Inked(int x, int y) const {
    return ink != nullptr && !ink->empty() && (*ink)[static_cast<std::size_t>(y) * image.width + x];
  }
};

// The average colour of the pixels [x0, x1) x [y0, y1), clipped to the
// picture, ink left out; `fallback` when nothing is left.
std::uint32_t Average(const Source& source, int x0, int x1, int y0, int y1, std::uint32_t fallback = 0) {
  const IndexedImage& image = source.image;
  if (x1 > image.width) x1 = image.width;
  if (y1 > source.height) y1 = source.height;
  // A single pixel needs no sums. An inked one goes on to the loop, which skips it and so ends in
  // the fallback.
  if (x1 - x0 == 1 && y1 - y0 == 1 && !source.Inked(x0, y0))
    return source.rgb[image.pixels[static_cast<std::size_t>(y0) * image.width + x0]];
  std::uint32_t r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* line = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = x0; x < x1; ++x) {
      if (source.Inked(x, y)) continue;
      const std::uint32_t c = source.rgb[line[x]];
      r += c >> 16;
      g += c >> 8 & 0xFF;
      b += c & 0xFF;
      ++n;
    }
  }
  if (n == 0) return fallback;
  // Adding n / 2 rounds to the nearest: two pixels of 10 and 13 give (23 + 1) / 2 = 12.
  return (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b) {
  // Rounds a half up, so 0 and 255 give 128. The largest result is 255, so no channel spills into
  // the next.
  auto half = [&](int shift) { return (((a >> shift & 0xFF) + (b >> shift & 0xFF) + 1) / 2) << shift; };
  return half(16) | half(8) | half(0);
}

// The average colour of a part of a cell: the pixels it covers, each by
// the share of it inside, in units of 1/`ux` and 1/`uy` of a pixel; ink
// left out.
std::uint32_t PartAverage(const Source& source, int ux0, int ux1, int ux, int uy0, int uy1, int uy,
                          std::uint32_t fallback) {
  std::uint64_t sum[3] = {}, weight = 0;
  // Pixel x spans x * ux to (x + 1) * ux in the finer units. With ux = 2, a part from 0 to 3 takes
  // pixel 0 with weight 2 and pixel 1 with weight 1; the next part, 3 to 6, takes the other half
  // of pixel 1 and all of pixel 2. Whole numbers keep the shares exact.
  for (int y = uy0 / uy; y * uy < uy1 && y < source.height; ++y) {
    const int hy = std::min(uy1, (y + 1) * uy) - std::max(uy0, y * uy);
    for (int x = ux0 / ux; x * ux < ux1 && x < source.image.width; ++x) {
      if (source.Inked(x, y)) continue;
      const int wx = std::min(ux1, (x + 1) * ux) - std::max(ux0, x * ux);
      const std::uint64_t w = static_cast<std::uint64_t>(wx) * static_cast<std::uint64_t>(hy);
      const std::uint32_t c = source.rgb[source.image.pixels[static_cast<std::size_t>(y) * source.image.width + x]];
      sum[0] += w * (c >> 16);
      sum[1] += w * (c >> 8 & 0xFF);
      sum[2] += w * (c & 0xFF);
      weight += w;
    }
  }
  if (weight == 0) return fallback;
  auto mean = [&](int i) { return static_cast<std::uint32_t>((sum[i] + weight / 2) / weight); };
  return mean(0) << 16 | mean(1) << 8 | mean(2);
}

// A cell of a shrunk picture in the finer symbols: each part's colour, then
// the nearest two-colour pattern.
Cell FineCell(const Source& source, const CellLayout& layout, BlockSymbols symbols, int column, int row) {
  const int k = layout.shrink;
  const SymbolShape shape = ShapeOf(symbols);
  // Stands in for a part whose dots are all ink, so that it blends with the rest of its cell.
  const std::uint32_t whole = Average(source, column * k, column * k + k, row * 2 * k, row * 2 * k + 2 * k);
  // Room for eight parts: a shape's rows times columns must not exceed that.
  std::uint32_t parts[8];
  int n = 0;
  for (int j = 0; j < shape.rows; ++j) {
    for (int i = 0; i < shape.columns; ++i) {
      // A part is k / shape.columns pixels wide, which is exactly k units, so no part boundary is
      // rounded even when k does not divide evenly.
      const int ux0 = column * k * shape.columns + i * k;
      const int uy0 = row * 2 * k * shape.rows + j * 2 * k;
      parts[n++] = PartAverage(source, ux0, ux0 + k, shape.columns, uy0, uy0 + 2 * k, shape.rows, whole);
    }
  }
  return NearestBlockCell(symbols, std::span<const std::uint32_t>(parts, static_cast<std::size_t>(n)));
}

void PictureCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid) {
  const IndexedImage image = RenderScreen(screen);
  const CellTexts texts = TextsAsCharacters(screen, layout);
  // A pictureHeight of 0 means the whole image; the minimum keeps the averages from reading past
  // its last row. The Source refers to image and texts, which must outlive it.
  Source source{image, {}, std::min(image.height, layout.pictureHeight > 0 ? layout.pictureHeight : image.height),
                &texts.ink};
  for (int i = 0; i < 256; ++i) source.rgb[i] = PaletteRgb(image.palette[i]);
  const int k = layout.shrink;
  const bool fine = options.unicode && options.symbols != BlockSymbols::Halves && layout.grow == 1 &&
                    k >= kShrinkForFinerSymbols;
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      Cell& target = grid.at(layout.left + column, layout.top + row);
      if (fine) {
        target = FineCell(source, layout, options.symbols, column, row);
        continue;
      }
      std::uint32_t upper, lower;
      if (layout.grow > 1) {
        const int x = column / layout.grow;
        // Each cell row is two half rows. At grow 3, row 1 has halves 2 and 3, which fall in
        // picture rows 0 and 1, so one cell can straddle two pixels.
        const int yUpper = 2 * row / layout.grow;
        const int yLower = (2 * row + 1) / layout.grow;
        upper = Average(source, x, x + 1, yUpper, yUpper + 1);
        lower = yLower < source.height ? Average(source, x, x + 1, yLower, yLower + 1) : upper;
      } else {
        const int x = column * k;
        const int y = 2 * row * k;
        // The fallback for a half covered by ink. It reads the cell's pixels a second time, so it
        // is worked out only when there are texts.
        const std::uint32_t whole = texts.texts.empty() ? 0 : Average(source, x, x + k, y, y + 2 * k);
        upper = Average(source, x, x + k, y, y + k, whole);
        // When the picture ends in mid-cell, the lower half repeats the upper and the cell comes
        // out as a plain blank.
        lower = y + k < source.height ? Average(source, x, x + k, y + k, y + 2 * k, whole) : upper;
      }
      Cell cell;
      if (upper == lower) {
        cell = Cell{U' ', RgbColour(upper), RgbColour(lower)};
      } else if (options.unicode) {
        cell = Cell{kUpperHalfBlock, RgbColour(upper), RgbColour(lower)};
      } else {
        const std::uint32_t both = Blend(upper, lower);
        cell = Cell{U' ', RgbColour(both), RgbColour(both)};
      }
      target = cell;
    }
  }
  // The texts over the picture: each character on what its cell shows
  // besides the text's dots.
  for (const CellText& text : texts.texts) {
    const std::uint32_t ink = source.rgb[text.colour];
    for (std::size_t i = 0; i < text.characters.size(); ++i) {
      const int column = text.column + static_cast<int>(i);
      // A text may run past the picture's edge; the characters outside are dropped one by one and
      // the rest still show.
      if (column < 0 || column >= layout.columns || text.row < 0 || text.row >= layout.rows) continue;
      // Ink is left out here too, or the text's own colour would tint its ground. A cell that is
      // all ink gets black.
      const std::uint32_t ground = Average(source, column * k, column * k + k, text.row * 2 * k, text.row * 2 * k + 2 * k);
      char32_t ch = text.characters[i];
      if (!options.unicode && ch >= 0x7F) ch = U'?';
      grid.at(layout.left + column, layout.top + text.row) =
          ch == U' ' ? Cell{U' ', RgbColour(ground), RgbColour(ground)} : Cell{ch, RgbColour(ink), RgbColour(ground)};
    }
  }
}

}  // namespace

int FirstTextRowShown(const ScreenState& screen, int rows) {
  if (rows >= kTextRows) return 0;
  // If the last row is blank, the top rows are shown; otherwise the window ends on the last row.
  // For 24 of 25 rows that is 25 - 24 = 1, which drops the top row.
  return VisibleTextRow(screen, kTextRows).find_first_not_of(' ') == std::string::npos ? 0 : kTextRows - rows;
}

void ScreenCells(const ScreenState& screen, const CellLayout& layout, const CellOptions& options, CellGrid& grid) {
  // Done before the fit test, so a layout that does not fit leaves a blank grid and nothing of an
  // earlier frame.
  for (Cell& cell : grid.cells) cell = Cell{};
  if (!layout.fits) return;
  if (screen.mode == ModeText80)
    TextCells(screen, layout, options, grid);
  else
    PictureCells(screen, layout, options, grid);
}

void ReduceColours(CellGrid& grid, const std::function<CellColour(std::uint32_t rgb)>& reduce) {
  for (Cell& cell : grid.cells) {
    // Colours of other kinds pass through unchanged. `reduce` is called for each RGB colour in
    // turn, repeats included, so its cost counts per cell.
    if (cell.fg.kind == CellColour::Rgb) cell.fg = reduce(cell.fg.value);
    if (cell.bg.kind == CellColour::Rgb) cell.bg = reduce(cell.bg.value);
  }
}
