#include "platform/terminal/screen_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/charset/charset.h"
#include "platform/drawn_text.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "platform/terminal/block_symbols.h"
#include "platform/terminal/colour_reduction.h"
#include "tests/support/temp_folder.h"

namespace {

// A 320x200 screen with a palette of plain colours: entry i is grey i*4.
ScreenState Picture() {
  ScreenState s;
  s.mode = ModeGraphics256;
  s.pixels.assign(320 * 200, 0);
  for (int i = 0; i < 64; ++i)
    s.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
  s.palette[100] = {63, 0, 0};
  return s;
}

std::uint32_t Grey(int i) {
  const std::uint32_t v = Expand6To8(static_cast<std::uint8_t>(i));
  return v << 16 | v << 8 | v;
}

CellGrid Cells(const ScreenState& s, int columns, int rows, CellOptions options = {}) {
  CellGrid grid;
  grid.Resize(columns, rows);
  const bool text = s.mode == ModeText80;
  ScreenCells(s, LayOutCells(columns, rows, text ? 0 : ScreenWidth(s), text ? 0 : ScreenHeight(s)), options, grid);
  return grid;
}

TEST(ScreenCells, TwoPixelsPerCellUpperAsForeground) {
  ScreenState s = Picture();
  s.pixels[0 * 320 + 5] = 10;                // upper pixel of cell (5, 0)
  s.pixels[1 * 320 + 5] = 20;                // lower
  s.pixels[3 * 320 + 6] = 30;                // lower pixel of cell (6, 1)
  const CellGrid grid = Cells(s, 322, 101);  // one column and row to spare: centred at (1, 0)
  EXPECT_EQ(grid.at(0, 0).ch, U' ');
  EXPECT_EQ(grid.at(0, 0).bg, CellColour{});  // outside the picture
  EXPECT_EQ(grid.at(6, 0).ch, kUpperHalfBlock);
  EXPECT_EQ(grid.at(6, 0).fg, RgbColour(Grey(10)));
  EXPECT_EQ(grid.at(6, 0).bg, RgbColour(Grey(20)));
  EXPECT_EQ(grid.at(7, 1).fg, RgbColour(Grey(0)));
  EXPECT_EQ(grid.at(7, 1).bg, RgbColour(Grey(30)));
  // Two equal pixels are a blank in their colour.
  EXPECT_EQ(grid.at(8, 1).ch, U' ');
  EXPECT_EQ(grid.at(8, 1).bg, RgbColour(Grey(0)));
}

TEST(ScreenCells, ShrunkCellsAverageTheirPixelsAndGrownOnesRepeatThem) {
  ScreenState s = Picture();
  // The upper half of cell (0, 0) at half size is pixels (0..1, 0..1).
  s.pixels[0] = 10;
  s.pixels[1] = 20;
  s.pixels[320] = 30;
  s.pixels[321] = 41;
  const CellGrid half = Cells(s, 160, 50);
  const std::uint32_t v = (Expand6To8(10) + Expand6To8(20) + Expand6To8(30) + Expand6To8(41) + 2) / 4;
  EXPECT_EQ(half.at(0, 0).fg, RgbColour(v << 16 | v << 8 | v));
  EXPECT_EQ(half.at(0, 0).bg, RgbColour(0));
  const CellGrid twice = Cells(s, 640, 200);
  // A pixel covers two columns and a whole cell (two half-cells).
  EXPECT_EQ(twice.at(1, 0), (Cell{U' ', RgbColour(Grey(10)), RgbColour(Grey(10))}));
  EXPECT_EQ(twice.at(2, 0).bg, RgbColour(Grey(20)));
  EXPECT_EQ(twice.at(0, 1).bg, RgbColour(Grey(30)));
}

TEST(ScreenCells, WithoutBlockCharactersCellsAreBlanksOfBothPixels) {
  ScreenState s = Picture();
  s.pixels[0] = 100;  // red above black
  const CellGrid grid = Cells(s, 320, 100, CellOptions{ColourDepth::TrueColour, false});
  EXPECT_EQ(grid.at(0, 0).ch, U' ');
  EXPECT_EQ(grid.at(0, 0).bg, RgbColour(0x800000));
}

TEST(ScreenCells, TextScreensAreTextInTheirColours) {
  ScreenState s;
  s.palette = DefaultVgaPalette();
  auto put = [&](int row, int column, std::uint8_t ch, std::uint8_t colour) {
    s.text[static_cast<std::size_t>(row) * kMaxTextColumns + column] = {ch, colour};
  };
  put(0, 0, 'M', 14);
  put(0, 1, 0xDB, 4);  // a full block in red
  put(0, 2, 'x', 0);   // black on black
  put(0, 3, 0x82, 7);  // é
  const CellGrid grid = Cells(s, 80, 25);
  EXPECT_EQ(grid.at(0, 0), (Cell{U'M', RgbColour(0xFFFF55), RgbColour(0)}));
  EXPECT_EQ(grid.at(1, 0).ch, char32_t{0x2588});
  EXPECT_EQ(grid.at(2, 0).ch, U' ');
  EXPECT_EQ(grid.at(3, 0).ch, char32_t{0xE9});

  // Fewer colours: the standard colours by their terminal numbers.
  const CellGrid sixteen = Cells(s, 80, 25, CellOptions{ColourDepth::Colours16, true});
  EXPECT_EQ(sixteen.at(0, 0).fg, IndexedColour(11));  // yellow
  EXPECT_EQ(sixteen.at(1, 0).fg, IndexedColour(1));   // red
  EXPECT_EQ(sixteen.at(0, 0).bg, IndexedColour(0));

  // An ASCII terminal: a full block becomes a blank in its colour, other
  // characters beyond ASCII a question mark.
  const CellGrid ascii = Cells(s, 80, 25, CellOptions{ColourDepth::TrueColour, false});
  EXPECT_EQ(ascii.at(1, 0), (Cell{U' ', RgbColour(0xAA0000), RgbColour(0xAA0000)}));
  EXPECT_EQ(ascii.at(3, 0).ch, U'?');
}

TEST(ScreenCells, FinerSymbolsOnceAHalfBlockCoversThreePixelsOrMore) {
  // At 80x25 a cell is 4x8 pixels. Its top left quarter lit: the quadrant
  // pattern, the top left in the background as always.
  ScreenState s = Picture();
  for (int y = 0; y < 4; ++y) s.pixels[y * 320 + 0] = s.pixels[y * 320 + 1] = 10;
  // The next cell's left column lit: in sextants the left third of each row.
  for (int y = 0; y < 8; ++y) s.pixels[y * 320 + 4] = s.pixels[y * 320 + 5] = 10;
  const CellGrid quadrants = Cells(s, 80, 25);
  EXPECT_EQ(quadrants.at(0, 0), (Cell{0x259F, RgbColour(Grey(0)), RgbColour(Grey(10))}));
  EXPECT_EQ(quadrants.at(1, 0), (Cell{0x2590, RgbColour(Grey(0)), RgbColour(Grey(10))}));
  const CellGrid sextants = Cells(s, 80, 25, CellOptions{.symbols = BlockSymbols::Sextants});
  EXPECT_EQ(sextants.at(1, 0), (Cell{0x2590, RgbColour(Grey(0)), RgbColour(Grey(10))}));
  // The first cell's parts are 2x2.67 pixels: the top left one lit, the one
  // below it half. The nearest pattern puts both in the background, in the
  // mean of the two; the other four are the sextant 2-4-5-6.
  EXPECT_EQ(sextants.at(0, 0), (Cell{0x1FB37, RgbColour(0), RgbColour(0x1E1E1E)}));
  EXPECT_EQ(Cells(s, 80, 25, CellOptions{.symbols = BlockSymbols::Halves}).at(0, 0).ch, kUpperHalfBlock);
  // At half size and above, half blocks as before.
  for (const Cell& cell : Cells(s, 160, 50).cells) EXPECT_TRUE(cell.ch == U' ' || cell.ch == kUpperHalfBlock);
}

// A text of the dot font drawn on ground 20 in colour 100 from (x, top):
// each glyph a bar down its first column, the record of it kept.
void DrawBars(ScreenState& s, const std::string& text, int x, int top, int scale = 1) {
  DrawnText drawn;
  drawn.x = x;
  drawn.top = top;
  drawn.scale = scale;
  drawn.colour = 100;
  drawn.text = text;
  for (std::size_t k = 0; k < text.size(); ++k) {
    std::uint64_t glyph = 0;
    for (int row = 0; row < 8; ++row) {
      glyph |= std::uint64_t{1} << (row * 6);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx)
          s.pixels[static_cast<std::size_t>(top + row * scale + dy) * 320 + x + static_cast<int>(k) * 6 * scale + dx] = 100;
      }
    }
    drawn.glyphs.push_back(glyph);
  }
  NoteDrawnText(s, drawn);
}

TEST(ScreenCells, TextsTooFineForTheCellsAreWrittenAsCharacters) {
  ScreenState s = Picture();
  std::fill(s.pixels.begin(), s.pixels.end(), std::uint8_t{20});
  DrawBars(s, "Hi you", 8, 9);
  // At 80x25 (4x8 pixels a cell) from cell (2, 1), one cell a character, on
  // the ground its cell shows besides the dots; the rest of the text's span
  // (six glyphs are nine cells) shows the ground.
  const CellGrid small = Cells(s, 80, 25);
  EXPECT_EQ(small.at(2, 1), (Cell{U'H', RgbColour(0xFF0000), RgbColour(Grey(20))}));
  EXPECT_EQ(small.at(3, 1).ch, U'i');
  EXPECT_EQ(small.at(4, 1), (Cell{U' ', RgbColour(Grey(20)), RgbColour(Grey(20))}));
  EXPECT_EQ(small.at(7, 1).ch, U'u');
  for (int column = 8; column <= 10; ++column) EXPECT_EQ(small.at(column, 1).bg, RgbColour(Grey(20))) << column;
  // 120x40: 3x6 pixels a cell; the text's first cell is column 8 / 3, and
  // the row that holds the middle of its rows 9..16.
  const CellGrid medium = Cells(s, 120, 40);
  const CellLayout layout = LayOutCells(120, 40, 320, 200);
  EXPECT_EQ(medium.at(layout.left + 2, layout.top + 2).ch, U'H');
  // From half size up the dots are drawn: no characters.
  for (const Cell& cell : Cells(s, 160, 50).cells) EXPECT_TRUE(IsBlockCharacter(cell.ch));
  // Twice as large, the glyph is two cell rows high at 80x25: blocks.
  ScreenState large = Picture();
  DrawBars(large, "Hi", 8, 16, 2);
  for (const Cell& cell : Cells(large, 80, 25).cells) EXPECT_TRUE(IsBlockCharacter(cell.ch));
  // A text drawn over is a picture again.
  s.pixels[10 * 320 + 8] = 20;
  EXPECT_TRUE(IsBlockCharacter(Cells(s, 80, 25).at(2, 1).ch));
}

TEST(ScreenCells, CharactersOfTheTextRowsOnThePictureAreWrittenAsCharacters) {
  ScreenState s = Picture();
  // '7' printed at text row 2, column 3 (from 0) in colour 100, as printing
  // leaves it: the glyph's dots on black.
  s.text[2 * kMaxTextColumns + 3] = {'7', 100};
  const auto glyph = Glyph8x8('7');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) s.pixels[(16 + y) * 320 + 24 + x] = (glyph[y] & (0x80 >> x)) ? 100 : 0;
  }
  // Two cells a character at 80x25: the first holds it.
  const CellGrid grid = Cells(s, 80, 25);
  EXPECT_EQ(grid.at(6, 2), (Cell{U'7', RgbColour(0xFF0000), RgbColour(0)}));
  EXPECT_EQ(grid.at(7, 2), (Cell{U' ', RgbColour(0), RgbColour(0)}));
  // The same character in the grid, drawn over: not written.
  s.pixels[16 * 320 + 24] ^= 100;
  EXPECT_NE(Cells(s, 80, 25).at(6, 2).ch, U'7');
}

TEST(ScreenCells, At80x24TheTextScreenLosesARowAndThePictureItsLastEight) {
  ScreenState text;
  text.palette = DefaultVgaPalette();
  text.text[0] = {'A', 7};
  EXPECT_EQ(Cells(text, 80, 24).at(0, 0).ch, U'A');  // rows 1 to 24
  text.text[24 * kMaxTextColumns] = {'Z', 7};
  const CellGrid scrolled = Cells(text, 80, 24);  // row 25 has something: rows 2 to 25
  EXPECT_EQ(scrolled.at(0, 23).ch, U'Z');
  EXPECT_EQ(scrolled.at(0, 0).ch, U' ');

  ScreenState s = Picture();
  for (int x = 0; x < 320; ++x) {
    for (int y = 184; y < 192; ++y) s.pixels[y * 320 + x] = 30;
    for (int y = 192; y < 200; ++y) s.pixels[y * 320 + x] = 10;
  }
  const CellGrid picture = Cells(s, 80, 24);
  // The last row holds pixel rows 184..191; 192..199 are not shown.
  EXPECT_EQ(picture.at(5, 23), (Cell{U' ', RgbColour(Grey(30)), RgbColour(Grey(30))}));
}

TEST(ScreenCells, TooSmallATerminalGetsNoPicture) {
  const CellGrid grid = Cells(Picture(), 79, 40);
  for (const Cell& cell : grid.cells) EXPECT_EQ(cell, Cell{});
}

TEST(ColourReducer, NearestEntryOfTheTerminalKeepingHueAndText) {
  CellGrid grid;
  grid.Resize(5, 1);
  grid.at(0, 0) = Cell{kUpperHalfBlock, RgbColour(0xFF0000), RgbColour(0x000000)};
  grid.at(1, 0) = Cell{kUpperHalfBlock, RgbColour(0xFFFFFF), RgbColour(0x0000FF)};
  grid.at(2, 0) = Cell{U' ', {}, IndexedColour(3)};  // already a terminal colour
  // The title picture's dark violet sky, which the cube's greys are nearer
  // to by red, green and blue alone.
  grid.at(3, 0) = Cell{U' ', RgbColour(0x241449), RgbColour(0x241449)};
  // A text in a colour close to its ground's.
  grid.at(4, 0) = Cell{U'Q', RgbColour(0x202020), RgbColour(0x1C1C1C)};
  CellGrid sixteen = grid;
  ColourReducer(ColourDepth::Colours16).Reduce(sixteen);
  EXPECT_EQ(sixteen.at(0, 0).fg, IndexedColour(9));
  EXPECT_EQ(sixteen.at(0, 0).bg, IndexedColour(0));
  EXPECT_EQ(sixteen.at(1, 0).fg, IndexedColour(15));
  EXPECT_EQ(sixteen.at(1, 0).bg, IndexedColour(12));
  EXPECT_EQ(sixteen.at(2, 0).bg, IndexedColour(3));
  EXPECT_EQ(sixteen.at(3, 0).bg, IndexedColour(4));  // dark blue, not black
  EXPECT_NE(sixteen.at(4, 0).fg, sixteen.at(4, 0).bg);
  CellGrid many = grid;
  ColourReducer(ColourDepth::Colours256).Reduce(many);
  // The 240 colours beyond the sixteen: pure red and white of the cube.
  EXPECT_EQ(many.at(0, 0).fg, IndexedColour(196));
  EXPECT_EQ(many.at(1, 0).fg, IndexedColour(231));
  const std::uint32_t sky = TerminalPaletteRgb(static_cast<int>(many.at(3, 0).bg.value));
  EXPECT_LT(sky >> 16 & 0xFF, sky & 0xFF) << std::hex << sky;  // still more blue than red: not a grey
  EXPECT_NE(many.at(4, 0).fg, many.at(4, 0).bg);
  EXPECT_GE(many.at(4, 0).fg.value, 16u);

  // A text's ink kept apart from its ground wherever that ink is used.
  CellGrid blocks;
  blocks.Resize(1, 1);
  blocks.at(0, 0) = Cell{kUpperHalfBlock, RgbColour(0x303030), RgbColour(0x2C2C2C)};
  const InkOnGround text[] = {{0x303030, 0x2C2C2C}};
  ColourReducer(ColourDepth::Colours256).Reduce(blocks, text);
  EXPECT_NE(blocks.at(0, 0).fg, blocks.at(0, 0).bg);
}

TEST(ColourReducer, TheTerminalsPalette) {
  EXPECT_EQ(TerminalPaletteRgb(1), 0x800000u);
  EXPECT_EQ(TerminalPaletteRgb(16), 0x000000u);
  EXPECT_EQ(TerminalPaletteRgb(17), 0x00005Fu);
  EXPECT_EQ(TerminalPaletteRgb(196), 0xFF0000u);
  EXPECT_EQ(TerminalPaletteRgb(231), 0xFFFFFFu);
  EXPECT_EQ(TerminalPaletteRgb(232), 0x080808u);
  EXPECT_EQ(TerminalPaletteRgb(255), 0xEEEEEEu);
}

}  // namespace

#include "platform/terminal/pixel_picture.h"

namespace {

TEST(PixelPicture, LargestWholeFactorOfTheTerminalsPixelsCentred) {
  // 100x30 cells of 10x20 pixels: 1000x600, so 320x200 three times (960x600).
  PixelLayout l = LayOutPixels(100, 30, 10, 20, 320, 200);
  EXPECT_EQ(l.columns, 96);
  EXPECT_EQ(l.rows, 30);
  EXPECT_EQ(l.left, 2);
  EXPECT_EQ(l.top, 0);
  // Cell size unknown: 8x16 is assumed; too small for one whole copy, shrunk.
  l = LayOutPixels(30, 10, 0, 0, 320, 200);
  EXPECT_EQ(l.cellWidth, 8);
  EXPECT_EQ(l.columns, 30);
  EXPECT_EQ(l.rows, 10);
}

// What a terminal draws of a sixel picture: 0xRRGGBB per pixel of its
// raster, -1 where no pixel was set (the terminal's background shows).
struct SixelCanvas {
  int width = 0, height = 0;
  std::vector<std::int64_t> pixels;
};

SixelCanvas DrawSixel(const std::string& data) {
  SixelCanvas canvas;
  std::size_t at = data.find('q');
  if (!data.starts_with("\x1bP") || at == std::string::npos || !data.ends_with("\x1b\\")) {
    ADD_FAILURE() << "not a sixel picture: " << data.substr(0, 20);
    return canvas;
  }
  ++at;
  auto number = [&] {
    int n = 0;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at]))) n = n * 10 + (data[at++] - '0');
    return n;
  };
  std::array<std::int64_t, 256> registers{};
  int colour = 0, x = 0, band = 0;
  auto paint = [&](int count, char ch) {
    for (int i = 0; i < count; ++i, ++x) {
      for (int k = 0; k < 6; ++k) {
        const int y = band * 6 + k;
        if (((ch - 63) >> k & 1) == 0) continue;
        ASSERT_TRUE(x < canvas.width && y < canvas.height) << "a pixel outside the raster at " << x << ", " << y;
        canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x] = registers[static_cast<std::size_t>(colour)];
      }
    }
  };
  while (at < data.size() && data[at] != '\x1b') {
    const char c = data[at++];
    if (c == '"') {
      const int pan = number(), pad = (++at, number()), w = (++at, number()), h = (++at, number());
      EXPECT_EQ(pan, 1);
      EXPECT_EQ(pad, 1);  // square pixels
      canvas = {w, h, std::vector<std::int64_t>(static_cast<std::size_t>(w) * h, -1)};
    } else if (c == '#') {
      colour = number();
      if (at < data.size() && data[at] == ';') {
        ++at;
        EXPECT_EQ(number(), 2);  // RGB in percent
        std::int64_t rgb = 0;
        for (int i = 0; i < 3; ++i) rgb = rgb << 8 | ((++at, number()) * 255 + 50) / 100;
        registers[static_cast<std::size_t>(colour)] = rgb;
      }
    } else if (c == '!') {
      const int count = number();
      paint(count, data[at++]);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      paint(1, c);
    } else {
      ADD_FAILURE() << "unexpected byte " << int(c) << " in the sixel data";
      break;
    }
  }
  return canvas;
}

// A colour as it comes back from sixel's percent steps.
std::int64_t InPercentSteps(const PaletteEntry& p) {
  std::int64_t rgb = 0;
  for (std::uint8_t v : {p.r, p.g, p.b}) rgb = rgb << 8 | ((Expand6To8(v) * 100 + 127) / 255 * 255 + 50) / 100;
  return rgb;
}

TEST(PixelPicture, SixelDrawsEveryPixelInItsOwnColour) {
  // Every pixel a different neighbour in all 256 entries of a full palette,
  // so that runs, bands and registers all matter.
  ScreenState s = Picture();
  for (int i = 0; i < 256; ++i)
    s.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(63 - i % 64)};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) s.pixels[y * 320 + x] = static_cast<std::uint8_t>((x / 3 + y * 7) & 255);
  }
  const IndexedImage image = RenderScreen(s);
  struct Case {
    const char* name;
    int columns, rows, cellWidth, cellHeight;  // the terminal
    int factor, left, top;  // where the picture comes out in the cells' pixels
  } cases[] = {
      {"once, in a band and a half more rows", 40, 13, 8, 16, 1, 0, 4},
      {"twice", 80, 25, 8, 16, 2, 0, 0},
      {"twice in cells of 7x15, centred in their pixels", 100, 30, 7, 15, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelLayout layout = LayOutPixels(c.columns, c.rows, c.cellWidth, c.cellHeight, 320, 200);
    const SixelCanvas drawn = DrawSixel(PixelPicture(image, layout, PixelProtocol::Sixel));
    ASSERT_EQ(drawn.width, layout.columns * c.cellWidth);
    ASSERT_EQ(drawn.height, layout.rows * c.cellHeight);
    int wrong = 0;
    for (int y = 0; y < drawn.height; ++y) {
      for (int x = 0; x < drawn.width; ++x) {
        const int px = (x - c.left) / c.factor, py = (y - c.top) / c.factor;
        const bool inside = x >= c.left && y >= c.top && px < 320 && py < 200;
        const std::int64_t expected = inside ? InPercentSteps(image.palette[image.pixels[py * 320 + px]]) : -1;
        if (drawn.pixels[static_cast<std::size_t>(y) * drawn.width + x] != expected && wrong++ == 0)
          ADD_FAILURE() << "first wrong pixel at " << x << ", " << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

std::string FromBase64(const std::string& text) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<std::uint32_t>(kDigits.find(c));
    if ((count += 6) >= 8) out += static_cast<char>(bits >> (count -= 8) & 255);
  }
  return out;
}

TEST(PixelPicture, KittyOutput) {
  // A picture that packs badly, so that it takes many pieces.
  ScreenState s = Picture();
  std::uint32_t noise = 1;
  for (std::uint8_t& pixel : s.pixels) pixel = static_cast<std::uint8_t>((noise = noise * 1103515245u + 12345u) >> 16);
  const IndexedImage image = RenderScreen(s);
  const PixelLayout layout = LayOutPixels(40, 13, 8, 16, 320, 200);
  // Kitty: the picture at its own size as an indexed PNG, for the terminal to
  // scale onto the layout's cells, in pieces of base64, no answer wanted.
  const std::string kitty = PixelPicture(image, layout, PixelProtocol::Kitty);
  EXPECT_TRUE(kitty.starts_with("\x1b_Ga=T,f=100,q=2,c=40,r=13,m=")) << kitty.substr(0, 60);
  std::string base64;
  std::size_t pieces = 0;
  for (std::size_t at = kitty.find("\x1b_G"); at != std::string::npos; at = kitty.find("\x1b_G", at + 1)) {
    const std::size_t data = kitty.find(';', at) + 1, end = kitty.find("\x1b\\", data);
    ASSERT_NE(end, std::string::npos);
    const bool last = kitty.compare(data - 4, 4, "m=0;") == 0;
    EXPECT_EQ(last, end + 2 == kitty.size()) << "only the last piece says m=0";
    if (!last) {
      EXPECT_EQ(end - data, 4096u);
    }
    base64 += kitty.substr(data, end - data);
    ++pieces;
  }
  EXPECT_GT(pieces, 2u);
  // The pieces together are the PNG a screenshot of the same picture is.
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(folder.path() / "shot.png", image, error)) << error;
  const std::string png = ReadWholeFile(folder.path() / "shot.png");
  EXPECT_TRUE(png.starts_with("\x89PNG"));
  EXPECT_EQ(FromBase64(base64), png);
  EXPECT_EQ(PixelPicture(image, layout, PixelProtocol::None), "");
}

}  // namespace
