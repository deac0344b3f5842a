/*
 * Draws through the screen functions and then inspects the machine's state directly: pixels, text
 * cells, palette, cursor and version. The graphics tests start from a fixture with a 320 by 200
 * screen of one byte per pixel; tests that need clean counters or provoke a fatal error build
 * their own machine. Text positions count from 1 and pixel positions from 0. Many checks first
 * fill the background with a colour used nowhere else, so that both missing and stray pixels show
 * up. Fills and tile drawing are compared with plain reference results over the whole screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/screen.h"
#include "tests/support/test_machine.h"

namespace {

struct ScreenTest : GraphicsMachineTest {
  // Scans the whole picture, so a test must clear leftovers of the same colour before it relies on
  // the count.
  int CountColour(int colour) const {
    int n = 0;
    for (auto p : m.screen.pixels) n += p == colour;
    return n;
  }
};

// A 16x16 PutImage whose pixels are all `value`.
std::vector<std::int16_t> SolidImage(int width, int height, std::uint8_t value) {
  // Two header words come first, then the pixels at two per word, rounded up. A 3 by 2 image has
  // six pixels and takes 2 + 3 = 5 words; with an odd pixel count the last byte is spare.
  std::vector<std::int16_t> image(2 + (width * height + 1) / 2);
  // The header gives the width in bits, eight per pixel, so 16 pixels are stored as 128. The
  // height is a plain row count.
  image[0] = static_cast<std::int16_t>(width * 8);
  image[1] = static_cast<std::int16_t>(height);
  // Both bytes of the word get the value, so 0x44 becomes 0x4444.
  for (std::size_t i = 2; i < image.size(); ++i) image[i] = static_cast<std::int16_t>(value | value << 8);
  return image;
}

TEST_F(ScreenTest, ModeSwitchClearsAndLoadsDefaultsButTheSameModeChangesNothing) {
  DrawPoint(m, 5, 5, 40);
  SetPaletteEntry(m, 1, 10, 20, 30);
  SetTextColour(m, 3);
  SetCursor(m, 4, 4);
  SetScreenMode(m, ModeGraphics256);  // unchanged mode: nothing happens
  EXPECT_EQ(t.Pixel(5, 5), 40);
  EXPECT_EQ(m.screen.palette[1].g, 20);
  EXPECT_EQ(m.screen.textColour, 3);
  EXPECT_EQ(m.screen.cursorRow, 4);

  SetScreenMode(m, ModeText80);
  // The default text colour depends on the mode: 7 on the text screen, 15 in both graphics modes.
  // The 3 set above is lost on any real switch.
  EXPECT_EQ(m.screen.textColour, 7);
  EXPECT_EQ(m.screen.palette[1].g, 20) << "text modes keep the palette";
  SetScreenMode(m, ModeGraphics256);
  EXPECT_EQ(t.Pixel(5, 5), 0);
  EXPECT_EQ(m.screen.textColour, 15);
  EXPECT_EQ(m.screen.cursorRow, 1);
  EXPECT_EQ(m.screen.cursorColumn, 1);
  EXPECT_EQ(m.screen.palette[1].b, 42) << "the default palette is back";

  SetScreenMode(m, ModeGraphics16);
  EXPECT_EQ(ScreenWidth(m.screen), 640);
  EXPECT_EQ(ScreenHeight(m.screen), 350);
  EXPECT_EQ(TextColumns(m.screen), 80);
  EXPECT_EQ(m.screen.textColour, 15);
}

TEST_F(ScreenTest, DefaultPaletteHasTextColoursGreysRingsAndBlack) {
  const auto& p = DefaultVgaPalette();
  struct Case { int index, r, g, b; };
  // Components run from 0 to 63. Entries 16 to 31 climb from black to white, and from 32 a ring of
  // hues starts at blue and passes red at 40, yellow at 44, green at 48 and cyan at 52. Entries
  // 56, 104 and 176 are paler or darker blues that sample later rings, and 248 and 255 check the
  // black tail.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 42}, Case{6, 42, 21, 0}, Case{7, 42, 42, 42},
                        Case{8, 21, 21, 21}, Case{14, 63, 63, 21}, Case{15, 63, 63, 63}, Case{16, 0, 0, 0},
                        Case{31, 63, 63, 63}, Case{32, 0, 0, 63}, Case{40, 63, 0, 0}, Case{44, 63, 63, 0},
                        Case{48, 0, 63, 0}, Case{52, 0, 63, 63}, Case{55, 0, 16, 63}, Case{56, 31, 31, 63},
                        Case{104, 0, 0, 28}, Case{176, 0, 0, 16}, Case{247, 11, 12, 16}, Case{248, 0, 0, 0},
                        Case{255, 0, 0, 0}}) {
    EXPECT_EQ(p[c.index].r, c.r) << c.index;
    EXPECT_EQ(p[c.index].g, c.g) << c.index;
    EXPECT_EQ(p[c.index].b, c.b) << c.index;
  }
}

TEST(TextScreenHold, OnlyAReadableTextScreenIsHeldBeforeItGoes) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> draw;
    ScreenMode next;
    int holds;
  };
  // Two conditions decide a hold: the mode really changes, and the text screen being left shows
  // something visible. Solid blocks in colour 0 are characters in the cells but black on black, so
  // looking for non-blank characters alone would give the wrong count.
  const Case cases[] = {
      {"a blank text screen", [](Machine&) {}, ModeGraphics256, 0},
      {"the loading screen's lines", [](Machine& m) { PrintLine(m, "FontLoad    : Done!"); }, ModeGraphics256, 1},
      {"text leaving for the 16-colour screen", [](Machine& m) { PrintLine(m, "x"); }, ModeGraphics16, 1},
      {"blocks in colour 0 only",
       [](Machine& m) {
         SetTextColour(m, 0);
         PrintLine(m, "\xDB\xDB\xDB");
       },
       ModeGraphics256, 0},
      {"the same mode again", [](Machine& m) { PrintLine(m, "x"); }, ModeText80, 0},
  };
  for (const Case& c : cases) {
    // A new machine per case starts the hold counter at zero, so the counts do not add up across
    // cases.
    TestMachine t;  // starts on the text screen
    c.draw(t.m);
    SetScreenMode(t.m, c.next);
    EXPECT_EQ(t.backend.textScreenHolds(), c.holds) << c.what;
  }
  TestMachine graphics;
  SetScreenMode(graphics.m, ModeGraphics256);
  PrintLine(graphics.m, "on the graphics screen");
  SetScreenMode(graphics.m, ModeText80);
  EXPECT_EQ(graphics.backend.textScreenHolds(), 0) << "only a text screen that goes away is held";
}

TEST_F(ScreenTest, TextWidth80SwitchesToTheTextScreen) {
  SetCursor(m, 5, 5);
  SetTextWidth(m, 40);
  EXPECT_EQ(m.screen.mode, ModeGraphics256);
  EXPECT_EQ(m.screen.cursorRow, 5);
  // Width 80 does not fit the 320-pixel screen, so it changes the mode, which also sends the
  // cursor home. Asking for 40 columns above left mode and cursor alone.
  SetTextWidth(m, 80);
  EXPECT_EQ(m.screen.mode, ModeText80);
  EXPECT_EQ(TextColumns(m.screen), 80);
  EXPECT_EQ(m.screen.cursorRow, 1);
  EXPECT_EQ(m.screen.cursorColumn, 1);
  SetTextWidth(m, 80);
  EXPECT_EQ(m.screen.mode, ModeText80);
}

TEST_F(ScreenTest, TextReplacesWholeCellsOnBlackEvenForBlanks) {
  // Colour 50 marks untouched pixels; text writes only its own colour and 0, so any 50 left inside
  // a printed cell means the cell was not fully replaced.
  FillBox(m, 0, 0, 319, 199, 50);
  SetTextColour(m, 9);
  SetCursor(m, 2, 3);
  PrintText(m, " A");
  // The blank's cell (column 3 = x 16..23, row 2 = y 8..15) is all black.
  for (int y = 8; y < 16; ++y)
    for (int x = 16; x < 24; ++x) EXPECT_EQ(t.Pixel(x, y), 0);
  // The letter's cell holds only text colour and black.
  int dots = 0;
  for (int y = 8; y < 16; ++y)
    for (int x = 24; x < 32; ++x) {
      const auto p = t.Pixel(x, y);
      EXPECT_TRUE(p == 0 || p == 9);
      dots += p == 9;
    }
  // This proves that a glyph was drawn without tying the test to its exact shape.
  EXPECT_GT(dots, 8);
  EXPECT_EQ(t.Pixel(32, 8), 50) << "the next cell is untouched";
  EXPECT_EQ(m.screen.cursorColumn, 5);
  // The full block fills its cell.
  PrintText(m, std::string(1, static_cast<char>(219)));
  for (int y = 8; y < 16; ++y)
    for (int x = 32; x < 40; ++x) EXPECT_EQ(t.Pixel(x, y), 9);
}

TEST_F(ScreenTest, PrintingPastTheLastColumnWrapsAndNewLineFromTheLastRowScrolls) {
  SetCursor(m, 1, 40);
  PrintLine(m, "X");  // the last column, then one new line
  EXPECT_EQ(m.screen.cursorRow, 2);
  EXPECT_EQ(m.screen.cursorColumn, 1);
  SetCursor(m, 3, 40);
  // Y fills column 40 of row 3, and the wrap happens only when Z needs a place, which is column 1
  // of row 4.
  PrintText(m, "YZ");
  EXPECT_EQ(t.TextRow(4), "Z");
  SetCursor(m, 25, 1);
  PrintText(m, "bottom");
  SetTextColour(m, 4);
  SetCursor(m, 1, 1);
  PrintText(m, "top");
  SetCursor(m, 25, 1);
  // A new line from row 25 moves every row up by one: "bottom" goes from 25 to 24, Y from 3 to 2
  // and Z from 4 to 3. The cursor stays on row 25, now empty in both text and pixels.
  PrintLine(m, "");
  EXPECT_EQ(t.TextRow(24), "bottom");
  EXPECT_EQ(t.TextRow(25), "");
  EXPECT_EQ(t.TextRow(1), "") << "row 1 scrolled away, row 2 moved up";
  EXPECT_EQ(t.TextRow(2), std::string(39, ' ') + "Y");
  EXPECT_EQ(t.TextRow(3), "Z");
  EXPECT_EQ(m.screen.cursorRow, 25);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(t.Pixel(x, 199), 0);
}

TEST_F(ScreenTest, NumberTextAndPrintZones) {
  // The first place is kept for the sign, a blank for zero and above, so positive and negative
  // numbers of equal length line up.
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(-12), "-12");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-32768), "-32768");

  SetCursor(m, 1, 1);
  PrintNumberZone(m, 9);
  PrintNumberLine(m, 20);
  // A zone is 14 columns wide: " 9" takes two, twelve blanks fill the rest, and " 20" starts at
  // column 15.
  EXPECT_EQ(t.TextRow(1), " 9" + std::string(12, ' ') + " 20");
  EXPECT_EQ(m.screen.cursorRow, 2);
  EXPECT_EQ(m.screen.cursorColumn, 1);

  SetCursor(m, 3, 1);
  PrintNumberLine(m, 0);
  // Rows are kMaxTextColumns cells apart even when fewer columns are shown, so this index is row
  // 3, column 3: the cell just after the digit.
  EXPECT_EQ(m.screen.text[2 * kMaxTextColumns + 2].ch, ' ');
  EXPECT_EQ(t.TextRow(3), " 0");
  EXPECT_EQ(m.screen.cursorRow, 4);

  // A zone that leaves no room for one more full zone on the line ends it.
  SetCursor(m, 5, 29);
  // From column 29 a zone of 14 columns would run to column 42, past the 40 that exist, so the
  // cursor goes to the next row instead.
  PrintNumberZone(m, 123);
  EXPECT_EQ(m.screen.cursorRow, 6);
  EXPECT_EQ(m.screen.cursorColumn, 1);
}

TEST(IntToText, DigitsWithoutBlanks) {
  struct Case { int n; const char* text; };
  for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{-3, "-3"}, Case{100, "100"}, Case{-32768, "-32768"},
                        Case{32767, "32767"}}) {
    // Unlike NumberText, no place is kept for a sign, so 7 gives "7" and not " 7".
    EXPECT_EQ(IntToText(c.n), c.text);
  }
}

TEST_F(ScreenTest, TwoDigitCoordinatesPaintBlackBackedCellsUpToX143) {
  FillBox(m, 0, 0, 319, 199, 77);
  SetCursor(m, 1, 1);
  PrintNumberZone(m, 19);
  PrintNumberLine(m, 20);
  // The first zone covers 14 cells, and " 20" with its trailing blank covers four more: 18 * 8 =
  // 144 pixels, x 0 to 143. Without that trailing blank the black backing would end at x 135. Row
  // y = 3 lies inside the first text row, and y = 8 is the first line below it.
  for (int x = 0; x < 144; ++x) EXPECT_NE(t.Pixel(x, 3), 77) << x;
  EXPECT_EQ(t.Pixel(144, 3), 77);
  EXPECT_EQ(t.Pixel(0, 8), 77);
}

TEST_F(ScreenTest, PrimitivesClipSilently) {
  DrawLine(m, -50, 100, 400, 100, 3);
  EXPECT_EQ(t.Pixel(0, 100), 3);
  EXPECT_EQ(t.Pixel(319, 100), 3);
  // The right and bottom sides lie outside the picture, so only the left and top sides are drawn,
  // each up to the screen's edge.
  DrawBox(m, 300, 190, 330, 210, 4);
  EXPECT_EQ(t.Pixel(300, 199), 4);
  EXPECT_EQ(t.Pixel(319, 190), 4);
  FillBox(m, 330, 10, -5, 12, 5);  // corners in either order
  EXPECT_EQ(t.Pixel(0, 11), 5);
  EXPECT_EQ(t.Pixel(319, 11), 5);
  DrawPoint(m, -1, -1, 6);
  // The leftmost, rightmost, top and bottom points all fall outside the screen; only pieces of the
  // arc remain, and those must still be drawn.
  DrawCircle(m, 130, 100, 200, 7);
  EXPECT_GT(CountColour(7), 0);
}

TEST_F(ScreenTest, LineAndBoxIncludeTheirEndPointsAndCorners) {
  DrawLine(m, 10, 10, 20, 14, 9);
  EXPECT_EQ(t.Pixel(10, 10), 9);
  EXPECT_EQ(t.Pixel(20, 14), 9);
  EXPECT_EQ(CountColour(9), 11) << "one pixel per step along the longer axis";
  // The corners are given bottom right first, and the box must come out the same. The last check
  // shows that the inside stays empty.
  DrawBox(m, 50, 60, 40, 50, 2);
  for (auto [x, y] : {std::pair{40, 50}, {50, 50}, {40, 60}, {50, 60}, {45, 50}, {40, 55}}) EXPECT_EQ(t.Pixel(x, y), 2);
  EXPECT_EQ(t.Pixel(45, 55), 0);
}

TEST_F(ScreenTest, LevelAndUprightLinesCoverTheirRunInEitherDirectionClipped) {
  struct Case { int x1, y1, x2, y2, pixels; };
  // The counts are the visible part of each run with both ends included: y 30 down to 0 gives 31
  // pixels, x 300 to 319 gives 20, and a line with equal ends gives one. A line wholly outside
  // must give none, not one stuck to the edge.
  for (const Case& c : {Case{5, 30, 5, -20, 31}, Case{330, 40, 300, 40, 20}, Case{7, 7, 7, 7, 1}, Case{-5, -5, -5, 50, 0},
                        Case{0, 250, 10, 250, 0}, Case{319, 199, 319, 150, 50}}) {
    // CountColour looks at the whole screen, so the previous line has to go before the next is
    // counted.
    FillBox(m, 0, 0, 319, 199, 0);
    DrawLine(m, c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(CountColour(9), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(ScreenTest, CircleIsSquashedVertically) {
  DrawCircle(m, 160, 100, 60, 12);
  EXPECT_EQ(t.Pixel(220, 100), 12);
  EXPECT_EQ(t.Pixel(100, 100), 12);
  // 60 * 213 / 256 = 49.9, rounded to 50.
  EXPECT_EQ(t.Pixel(160, 50), 12);
  EXPECT_EQ(t.Pixel(160, 150), 12);
  // An unsquashed circle of radius 60 would reach y = 40, so this pixel tells the two shapes
  // apart.
  EXPECT_EQ(t.Pixel(160, 40), 0);
  DrawCircle(m, 10, 10, 0, 13);
  EXPECT_EQ(t.Pixel(10, 10), 13);
}

TEST_F(ScreenTest, FloodFillStopsAtTheBorderAndFromABorderPixelDoesNothing) {
  FillBox(m, 0, 0, 319, 199, 20);
  DrawBox(m, 10, 10, 30, 30, 0);
  // Fill and border are both colour 0 here, so filled pixels become border themselves as the fill
  // goes on. The fill must still reach the far corner of the box.
  FloodFill(m, 20, 20, 0, 0);
  EXPECT_EQ(t.Pixel(11, 11), 0);
  EXPECT_EQ(t.Pixel(29, 29), 0);
  EXPECT_EQ(t.Pixel(31, 20), 20) << "outside the border";
  EXPECT_EQ(t.Pixel(5, 5), 20);

  FillBox(m, 0, 0, 319, 199, 20);
  DrawLine(m, 0, 100, 319, 100, 0);
  FloodFill(m, 0, 100, 0, 0);  // start on the border colour
  EXPECT_EQ(t.Pixel(0, 99), 20);

  // A fill colour other than the border: the region is filled once and ends.
  FillBox(m, 0, 0, 319, 199, 1);
  DrawBox(m, 100, 100, 120, 120, 2);
  FloodFill(m, 110, 110, 3, 2);
  EXPECT_EQ(t.Pixel(101, 101), 3);
  EXPECT_EQ(t.Pixel(99, 99), 1);
  EXPECT_EQ(t.Pixel(100, 100), 2);
}

// The area a fill must reach, worked out the plain way: every pixel not of the
// border colour that steps up, down, left or right join to the start.
std::vector<bool> ReferenceArea(const std::vector<std::uint8_t>& pixels, int x, int y, std::uint8_t border) {
  // Result indices match the pixel buffer, row by row at 320 per row. A start on the border colour
  // gives an empty area, the same rule FloodFill follows.
  std::vector<bool> in(pixels.size(), false);
  if (pixels[static_cast<std::size_t>(y) * 320 + x] == border) return in;
  std::vector<std::pair<int, int>> todo{{x, y}};
  // A pixel is marked when it is put on the list, not when it is taken off, so none is listed
  // twice and the loop must end.
  in[static_cast<std::size_t>(y) * 320 + x] = true;
  while (!todo.empty()) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    for (const auto& [nx, ny] : {std::pair{px - 1, py}, std::pair{px + 1, py}, std::pair{px, py - 1}, std::pair{px, py + 1}}) {
      // The range check has to come before the index is computed: a negative coordinate would turn
      // into a huge unsigned index.
      if (nx < 0 || ny < 0 || nx >= 320 || ny >= 200) continue;
      const std::size_t i = static_cast<std::size_t>(ny) * 320 + nx;
      if (in[i] || pixels[i] == border) continue;
      in[i] = true;
      todo.emplace_back(nx, ny);
    }
  }
  return in;
}

TEST_F(ScreenTest, FloodFillReachesExactlyTheJoinedAreaOnTangledScreens) {
  // Random screens of few colours make mazes of runs that leak past each
  // other's ends on both sides, touch the screen's edges and enclose islands.
  std::uint32_t seed = 12345;
  // A fixed seed gives the same screens on every run, so a failing round can be repeated. Unsigned
  // arithmetic wraps by definition, and the comma returns the upper bits of the new seed, because
  // the low bits of such a generator repeat after very few steps.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 24; ++round) {
    const int colours = 2 + round % 3;
    for (auto& p : m.screen.pixels) p = static_cast<std::uint8_t>(next() % colours);
    const int x = static_cast<int>(next() % 320), y = static_cast<int>(next() % 200);
    const auto border = static_cast<std::uint8_t>(round % 2);
    // The screens use two to four colours, 0 to 3, so 7 never occurs before the fill. Rounds 0 and
    // 1 of every four fill with the border colour, rounds 2 and 3 with 7, and the border
    // alternates between 0 and 1, so both kinds of fill meet both borders.
    const int colour = round % 4 < 2 ? border : 7;  // self-closing, or another colour
    // FloodFill changes the pixels in place, so the reference needs a copy taken beforehand.
    const std::vector<std::uint8_t> before = m.screen.pixels;
    const std::vector<bool> area = ReferenceArea(before, x, y, border);
    FloodFill(m, x, y, colour, border);
    int wrong = 0;
    // Pixels inside the area must have the fill colour and all others their old value, so a leak
    // and a gap both count as wrong. A start on the border leaves the area empty and demands an
    // unchanged screen.
    for (std::size_t i = 0; i < before.size(); ++i) wrong += m.screen.pixels[i] != (area[i] ? colour : before[i]);
    EXPECT_EQ(wrong, 0) << "round " << round << " from (" << x << ", " << y << ")";
  }
}

TEST_F(ScreenTest, DrawImageTilesLandPixelForPixel) {
  // A tile whose every pixel differs, each op checked at every pixel under
  // and around it.
  std::vector<std::int16_t> tile(2 + kTilePixels * kTilePixels / 2);
  tile[0] = kTilePixels * 8;
  tile[1] = kTilePixels;
  // Pixel k holds the value k, two to a word with the left one in the low byte: k = 2 gives
  // 0x0302. A shifted or swapped pixel therefore shows.
  for (int k = 0; k < kTilePixels * kTilePixels; k += 2) tile[2 + k / 2] = static_cast<std::int16_t>(k | (k + 1) << 8);
  const std::pair<RasterOp, std::function<int(int, int)>> ops[] = {
      {RasterCopy, [](int, int image) { return image; }},
      {RasterAnd, [](int screen, int image) { return screen & image; }},
      {RasterOr, [](int screen, int image) { return screen | image; }},
  };
  for (const auto& [op, combine] : ops) {
    // Multiplying by an odd number runs through all 256 byte values before repeating, so AND and
    // OR meet many different bit patterns.
    for (std::size_t i = 0; i < m.screen.pixels.size(); ++i) m.screen.pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::vector<std::uint8_t> before = m.screen.pixels;
    DrawImage(m, 33, 17, tile, op);
    int wrong = 0;
    for (int py = 0; py < 200; ++py) {
      for (int px = 0; px < 320; ++px) {
        const std::size_t i = static_cast<std::size_t>(py) * 320 + px;
        const bool under = px >= 33 && px < 33 + kTilePixels && py >= 17 && py < 17 + kTilePixels;
        const int expected = under ? combine(before[i], (py - 17) * kTilePixels + (px - 33)) : before[i];
        wrong += m.screen.pixels[i] != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "op " << op;
  }
}

TEST_F(ScreenTest, DrawImageCombinesWithTheScreen) {
  FillBox(m, 0, 0, 319, 199, 0xF0);
  const auto mask = SolidImage(16, 16, 0x0F);
  const auto sprite = SolidImage(16, 16, 0x03);
  // A 16-pixel image at (304, 184) ends exactly at (319, 199), the last place that is still
  // allowed. The AND gives 0xF0 & 0x0F = 0, which clears the spot so that the OR below leaves the
  // sprite's own 0x03.
  DrawImage(m, 304, 184, mask, RasterAnd);
  EXPECT_EQ(t.Pixel(319, 199), 0x00);
  DrawImage(m, 304, 184, sprite, RasterOr);
  EXPECT_EQ(t.Pixel(304, 184), 0x03);
  DrawImage(m, 0, 0, SolidImage(3, 2, 0x44), RasterCopy);
  EXPECT_EQ(t.Pixel(2, 1), 0x44);
  EXPECT_EQ(t.Pixel(3, 1), 0xF0);
  EXPECT_EQ(t.Pixel(0, 2), 0xF0);

  // Pixels are bytes in row order after the two header words.
  std::vector<std::int16_t> odd = {16, 2, 0x0201, 0x0003};
  DrawImage(m, 10, 10, odd, RasterCopy);
  EXPECT_EQ(t.Pixel(10, 10), 1);
  EXPECT_EQ(t.Pixel(11, 10), 2);
  EXPECT_EQ(t.Pixel(10, 11), 3);
  EXPECT_EQ(t.Pixel(11, 11), 0);
}

TEST_F(ScreenTest, DrawImageOffTheScreenOrEmptyIsAnIllegalFunctionCall) {
  const auto tile = SolidImage(16, 16, 1);
  const std::vector<std::int16_t> empty(130, 0);
  const std::vector<std::int16_t> tooShort = {128, 16, 0, 0};
  struct Case { int x, y; const std::vector<std::int16_t>* image; };
  // Images are not clipped as lines and boxes are: 305 + 16 = 321 is one pixel too wide and 185 +
  // 16 = 201 one row too tall, and both are refused. The short image's header claims 16 by 16
  // pixels, which needs 128 data words, but it has two.
  for (const Case& c : {Case{305, 184, &tile}, Case{304, 185, &tile}, Case{-1, 0, &tile}, Case{0, -1, &tile},
                        Case{0, 0, &empty}, Case{0, 0, &tooShort}}) {
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    EXPECT_EQ(fresh.FatalNumber([&] { DrawImage(fresh.m, c.x, c.y, *c.image, RasterCopy); }), 5) << c.x << "," << c.y;
  }
}

TEST_F(ScreenTest, BadCursorOrColourIsAnIllegalFunctionCall) {
  // The upper limits depend on the mode: the graphics screen has 40 columns and takes text colours
  // up to 255, while the text screen already refuses 16. The last case therefore has to switch
  // modes before it sets the colour.
  const std::function<void(Machine&)> cases[] = {
      [](Machine& mm) { SetCursor(mm, 26, 1); },
      [](Machine& mm) { SetCursor(mm, 1, 41); },
      [](Machine& mm) { SetCursor(mm, 0, 1); },
      [](Machine& mm) { SetTextColour(mm, 256); },
      [](Machine& mm) { DrawPoint(mm, 1, 1, -1); },
      [](Machine& mm) { SetScreenMode(mm, ModeText80); SetTextColour(mm, 16); },
  };
  for (const auto& action : cases) {
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    EXPECT_EQ(fresh.FatalNumber([&] { action(fresh.m); }), 5);
  }
}

TEST_F(ScreenTest, PaletteEntriesUseLowBytesAndChangeShownPixelsAtOnce) {
  DrawPoint(m, 1, 1, 200);
  const auto before = m.screen.version;
  // Only the low byte of each argument counts: 456 becomes 200, 319 becomes 63, and 0x13F becomes
  // 0x3F, again 63.
  SetPaletteEntry(m, 200 + 256, 63 + 256, 5, 0x13F);
  EXPECT_EQ(m.screen.palette[200].r, 63);
  EXPECT_EQ(m.screen.palette[200].g, 5);
  EXPECT_EQ(m.screen.palette[200].b, 63);
  EXPECT_GT(m.screen.version, before) << "the shown picture must be presented again";
}

TEST_F(ScreenTest, ClearScreenKeepsPaletteAndColour) {
  SetPaletteEntry(m, 3, 1, 2, 3);
  SetTextColour(m, 44);
  FillBox(m, 0, 0, 319, 199, 9);
  SetCursor(m, 10, 10);
  PrintText(m, "hi");
  ClearScreen(m);
  // 320 * 200 = 64000, so not one pixel of another colour is left.
  EXPECT_EQ(CountColour(0), 64000);
  EXPECT_EQ(m.screen.palette[3].b, 3);
  EXPECT_EQ(m.screen.textColour, 44);
  EXPECT_EQ(m.screen.cursorRow, 1);
  EXPECT_EQ(t.TextRow(10), "");
}

TEST_F(ScreenTest, TextScreenKeepsCharactersAndColoursPerCell) {
  SetScreenMode(m, ModeText80);
  SetTextColour(m, 14);
  SetCursor(m, 7, 3);
  PrintText(m, "Hi");
  // Row 7, column 3 is index 6 * kMaxTextColumns + 2, since both count from 1. The next cell
  // checks that the colour is stored with each character.
  EXPECT_EQ(m.screen.text[6 * kMaxTextColumns + 2].ch, 'H');
  EXPECT_EQ(m.screen.text[6 * kMaxTextColumns + 3].colour, 14);
  // The text screen has no pixel buffer, so code that reads pixels by index must first know that a
  // graphics mode is active.
  EXPECT_TRUE(m.screen.pixels.empty());
}

}  // namespace
