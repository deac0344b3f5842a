#include "platform/terminal/screen_cells.h"

#include <gtest/gtest.h>

#include "platform/screen_image.h"
#include "platform/terminal/chafa_colours.h"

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

TEST(ScreenCells, TooSmallATerminalGetsNoPicture) {
  const CellGrid grid = Cells(Picture(), 79, 40);
  for (const Cell& cell : grid.cells) EXPECT_EQ(cell, Cell{});
}

TEST(ChafaColours, ReducesToTheNearestEntryOfTheTerminal) {
  CellGrid grid;
  grid.Resize(3, 1);
  grid.at(0, 0) = Cell{kUpperHalfBlock, RgbColour(0xFF0000), RgbColour(0x000000)};
  grid.at(1, 0) = Cell{kUpperHalfBlock, RgbColour(0xFFFFFF), RgbColour(0x0000FF)};
  grid.at(2, 0) = Cell{U' ', {}, IndexedColour(3)};  // already a terminal colour
  CellGrid sixteen = grid;
  ChafaColours(ColourDepth::Colours16).Reduce(sixteen);
  EXPECT_EQ(sixteen.at(0, 0).fg, IndexedColour(9));
  EXPECT_EQ(sixteen.at(0, 0).bg, IndexedColour(0));
  EXPECT_EQ(sixteen.at(1, 0).fg, IndexedColour(15));
  EXPECT_EQ(sixteen.at(1, 0).bg, IndexedColour(12));
  EXPECT_EQ(sixteen.at(2, 0).bg, IndexedColour(3));
  CellGrid many = grid;
  ChafaColours(ColourDepth::Colours256).Reduce(many);
  // The 240 colours beyond the sixteen: pure red and white of the cube.
  EXPECT_EQ(many.at(0, 0).fg, IndexedColour(196));
  EXPECT_EQ(many.at(1, 0).fg, IndexedColour(231));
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

TEST(PixelPicture, SixelAndKittyOutput) {
  ScreenState s = Picture();
  s.pixels[0] = 100;
  const IndexedImage image = RenderScreen(s);
  const PixelLayout layout = LayOutPixels(40, 13, 8, 16, 320, 200);
  const std::string sixel = PixelPicture(image, layout, PixelProtocol::Sixel);
  EXPECT_TRUE(sixel.starts_with("\x1bP")) << sixel.substr(0, 20);
  EXPECT_TRUE(sixel.ends_with("\x1b\\"));
  // Kitty: the picture at its own size in 24-bit pixels, for the terminal to
  // scale onto the layout's cells, in pieces, no answer wanted.
  const std::string kitty = PixelPicture(image, layout, PixelProtocol::Kitty);
  EXPECT_TRUE(kitty.starts_with("\x1b_Ga=T,f=24,q=2,s=320,v=200,c=40,r=13,m=1;")) << kitty.substr(0, 60);
  // Pixel (0, 0) is red: FF 00 00 is /wAA in base64.
  EXPECT_EQ(kitty.substr(kitty.find(';') + 1, 4), "/wAA");
  EXPECT_TRUE(kitty.ends_with("\x1b\\"));
  EXPECT_NE(kitty.find("\x1b_Gm=0;"), std::string::npos);
  // 64000 pixels of 3 bytes: 256000 base64 characters in pieces of 4096.
  std::size_t pieces = 0;
  for (std::size_t at = kitty.find("\x1b_G"); at != std::string::npos; at = kitty.find("\x1b_G", at + 1)) ++pieces;
  EXPECT_EQ(pieces, (256000 + 4095) / 4096);
  EXPECT_EQ(PixelPicture(image, layout, PixelProtocol::None), "");
}

}  // namespace
