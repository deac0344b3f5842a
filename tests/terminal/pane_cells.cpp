/*
 * Turns a captured tmux pane into pixels that can be compared one by one. ParseCapture decodes the
 * capture into a grid of cells, and HalfBlockPicture or TextPicture draws that grid as an
 * RgbImage. Reference pictures reach the same type through ToRgb, from an indexed image, or
 * ReadPng, from disk, and CountDifferences compares two of them. Pixels are stored row by row as
 * 0xRRGGBB, so a plain integer comparison decides whether two match.
 */
#include "tests/terminal/pane_cells.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/charset/charset.h"
#include "platform/screen_image.h"

namespace {

// The sixteen colours by number, as tmux's defaults show them; only used
// when a pane reports a colour by number.
std::uint32_t StandardColour(int n) {
  static constexpr std::uint32_t kColours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                 0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return kColours[n & 15];
}

// Codes apply from left to right on top of what fg and bg already hold, and those that set no
// colour leave both alone. For example 1;31;44 gives foreground 1 and background 4, whatever they
// were before.
void ApplySgr(const std::vector<int>& p, CellColour& fg, CellColour& bg) {
  if (p.empty()) {
    fg = bg = CellColour{};
    return;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    // Reads the colour that follows 38 or 48 and leaves i on its last parameter, so that the
    // loop's ++i lands on the next code. In 38;2;255;128;0;1 the target becomes 0xFF8000, i goes
    // from 0 to 4, and the final 1 is read as a code of its own.
    auto extended = [&](CellColour& target) {
      if (i + 1 < p.size() && p[i + 1] == 2 && i + 4 < p.size()) {
        target = RgbColour(static_cast<std::uint32_t>(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]));
        i += 4;
      } else if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
        target = IndexedColour(p[i + 2]);
        i += 2;
      }
    };
    if (v == 0)
      fg = bg = CellColour{};
    else if (v == 38)
      extended(fg);
    else if (v == 48)
      extended(bg);
    else if (v == 39)
      fg = CellColour{};
    else if (v == 49)
      bg = CellColour{};
    else if (v >= 30 && v <= 37)
      fg = IndexedColour(v - 30);
    else if (v >= 90 && v <= 97)
      fg = IndexedColour(v - 90 + 8);
    else if (v >= 40 && v <= 47)
      bg = IndexedColour(v - 40);
    else if (v >= 100 && v <= 107)
      bg = IndexedColour(v - 100 + 8);
  }
}

std::uint32_t Rgb(const CellColour& c) {
  switch (c.kind) {
    case CellColour::Rgb: return c.value;
    case CellColour::Indexed: return StandardColour(static_cast<int>(c.value));
    case CellColour::Default: return 0;
  }
  return 0;
}

}  // namespace

CellGrid ParseCapture(const std::string& capture, int columns, int rows) {
  CellGrid grid;
  grid.Resize(columns, rows);
  // The colours live outside the loop because they carry over from character to character and row
  // to row until a sequence changes them.
  CellColour fg, bg;
  int row = 0, column = 0;
  std::size_t i = 0;
  while (i < capture.size() && row < rows) {
    const unsigned char b = static_cast<unsigned char>(capture[i]);
    if (b == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (b == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t j = i + 2;
      std::vector<int> params;
      // -1 means no digit has been seen yet, which tells a missing parameter from a written 0.
      // Both are stored as 0, so "1;;31" gives 1, 0, 31.
      int value = -1;
      while (j < capture.size() && ((capture[j] >= '0' && capture[j] <= '9') || capture[j] == ';')) {
        if (capture[j] == ';') {
          params.push_back(value < 0 ? 0 : value);
          value = -1;
        } else {
          value = (value < 0 ? 0 : value) * 10 + (capture[j] - '0');
        }
        ++j;
      }
      // The last parameter has no semicolon to store it. A bare ESC[m stores nothing, and ApplySgr
      // takes the empty list as a reset.
      if (value >= 0 || !params.empty()) params.push_back(value < 0 ? 0 : value);
      if (j < capture.size() && capture[j] == 'm') ApplySgr(params, fg, bg);
      i = j + 1;
      continue;
    }
    // One UTF-8 character.
    char32_t ch = b;
    // The lead byte gives the length and the top bits, and each later byte adds six more. E2 96 80
    // goes 0x2, 0x96, 0x2580, the upper half block.
    std::size_t length = 1;
    if (b >= 0xF0)
      length = 4, ch = b & 0x07;
    else if (b >= 0xE0)
      length = 3, ch = b & 0x0F;
    else if (b >= 0xC0)
      length = 2, ch = b & 0x1F;
    for (std::size_t k = 1; k < length && i + k < capture.size(); ++k) ch = ch << 6 | (capture[i + k] & 0x3F);
    i += length;
    // Characters past the right edge are dropped but still counted; only a newline starts the next
    // row.
    if (column < columns) grid.at(column, row) = Cell{ch, fg, bg};
    ++column;
  }
  return grid;
}

RgbImage HalfBlockPicture(const CellGrid& grid, int left, int top, int columns, int rows) {
  RgbImage image{columns, rows * 2, std::vector<std::uint32_t>(static_cast<std::size_t>(columns) * rows * 2)};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Cell& cell = grid.at(left + c, top + r);
      // A blank or block is two pixels; any other character shows its
      // background only, which cannot pass for the game's picture for long.
      CellColour u = cell.bg, l = cell.bg;
      cell.Halves(u, l);
      const std::uint32_t upper = Rgb(u), lower = Rgb(l);
      // Cell row r fills pixel rows 2r and 2r + 1. In a picture 320 wide, the cell at c = 3, r = 1
      // sets pixels 643 and 963.
      image.pixels[static_cast<std::size_t>(2 * r) * columns + c] = upper;
      image.pixels[static_cast<std::size_t>(2 * r + 1) * columns + c] = lower;
    }
  }
  return image;
}

RgbImage TextPicture(const CellGrid& grid, int left, int top) {
  constexpr int kCellHeight = 14;
  // 80x25 cells of 8x14 dots make 640x350, the size by which ShowsPicture recognises a text
  // screen.
  RgbImage image{kMaxTextColumns * 8, kTextRows * kCellHeight,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(kMaxTextColumns) * 8 * kTextRows * kCellHeight)};
  for (int r = 0; r < kTextRows; ++r) {
    for (int c = 0; c < kMaxTextColumns; ++c) {
      const Cell& cell = grid.at(left + c, top + r);
      const int code = UnicodeToCp437(cell.ch);
      const auto glyph = Glyph8x14(static_cast<std::uint8_t>(code < 0 ? 219 : code));
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < 8; ++x) {
          // The highest bit of a glyph row is its leftmost dot, so a row of 0x81 lights x = 0 and
          // x = 7.
          const bool dot = (glyph[y] & (0x80 >> x)) != 0;
          image.pixels[static_cast<std::size_t>(r * kCellHeight + y) * image.width + c * 8 + x] =
              dot ? Rgb(cell.fg) : Rgb(cell.bg);
        }
      }
    }
  }
  return image;
}

RgbImage ToRgb(const IndexedImage& image) {
  RgbImage out{image.width, image.height, std::vector<std::uint32_t>(image.pixels.size())};
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const PaletteEntry& p = image.palette[image.pixels[i]];
    out.pixels[i] = std::uint32_t{Expand6To8(p.r)} << 16 | std::uint32_t{Expand6To8(p.g)} << 8 | Expand6To8(p.b);
  }
  return out;
}

bool ReadPng(const std::string& path, RgbImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = path + ": " + png.message;
    return false;
  }
  // Has to be set between the two libpng calls: it makes the second one convert indexed files to
  // RGB, and PNG_IMAGE_SIZE computes the buffer size from it.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    error = path + ": " + png.message;
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  }
  return true;
}

// Pass the picture seen as a and the wanted one as b, since the message reads "a instead of b".
// When nothing differs, first keeps its old text.
int CountDifferences(const RgbImage& a, const RgbImage& b, std::string& first) {
  if (a.width != b.width || a.height != b.height) {
    first = "sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
            std::to_string(b.width) + "x" + std::to_string(b.height);
    // One more than the pixels in a, so that pictures of different sizes never count as equal,
    // even if a is empty.
    return a.width * a.height + 1;
  }
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint32_t p = a.pixels[static_cast<std::size_t>(y) * a.width + x];
      const std::uint32_t q = b.pixels[static_cast<std::size_t>(y) * b.width + x];
      if (p == q) continue;
      if (count++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "first at (%d, %d): %06X instead of %06X", x, y, p, q);
        first = text;
      }
    }
  }
  return count;
}
