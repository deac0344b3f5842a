#include <gtest/gtest.h>

#include "assets/font.h"
#include "platform/screen.h"
#include "tests/support/test_game.h"

namespace {

struct FontTest : ::testing::Test {
  TestGame t;
  Game& g = t.g;
  void SetUp() override {
    SetScreenMode(g, ModeGraphics256);
    // A font whose every glyph is a full 6 x 8 block, except 'i' (only row 1).
    for (int c = 1; c <= 126; ++c)
      for (int r = 1; r <= 8; ++r)
        for (int k = 1; k <= 6; ++k) g.FontDots[c][r][k] = c == 'i' ? (r == 1) : 1;
  }
  int Count(int colour) const {
    int n = 0;
    for (auto p : g.screen.pixels) n += p == colour;
    return n;
  }
};

TEST_F(FontTest, FontLoadReadsCharactersOneTo126) {
  FontLoad(g);
  EXPECT_EQ(g.FontDots[1][1][1], 1);  // the fixture's dots are the bits of the code
  EXPECT_EQ(g.FontDots[2][8][1], 0);
  EXPECT_EQ(g.FontDots[2][8][2], 1);
  EXPECT_EQ(g.FontDots[126][3][6], 1);
  EXPECT_EQ(g.FontDots[127][1][1], 0);
  EXPECT_EQ(g.FontDots[0][1][1], 0);
  EXPECT_TRUE(g.files.channels.empty());
}

TEST_F(FontTest, AShortFontFileRunsPastItsEnd) {
  TestGame fresh;
  fresh.folder.Write("font.dat", "1,0,1");
  EXPECT_EQ(RunToEnd([&] { FontLoad(fresh.g); }).exitCode, 62);
}

TEST_F(FontTest, RewritesScaleYAndCentredX) {
  struct Case { int x, y, scale; std::string text; int x2, y2, scale2; };
  for (const Case& c : {Case{999, 41, 2, "abcde", 130, 20, 2}, Case{999, 41, 1, "abcde", 145, 41, 1},
                        Case{10, 41, 0, "a", 10, 41, 1}, Case{10, 41, -3, "a", 10, 41, 1},
                        Case{10, 41, 12, "a", 10, 4, 10}, Case{999, 7, 1, "", 160, 7, 1}}) {
    int x = c.x, y = c.y, scale = c.scale;
    DrawText(g, c.text, 15, x, y, scale);
    EXPECT_EQ(x, c.x2) << c.text << " " << c.scale;
    EXPECT_EQ(y, c.y2) << c.text << " " << c.scale;
    EXPECT_EQ(scale, c.scale2) << c.text << " " << c.scale;
  }
  // The same variables used twice: the second text moves up again.
  int x = 0, y = 40, scale = 2;
  DrawText(g, "a", 15, x, y, scale);
  EXPECT_EQ(y, 20);
  DrawText(g, "a", 15, x, y, scale);
  EXPECT_EQ(y, 10);
}

TEST_F(FontTest, DotsAreScaledSquaresOneStepBelowY) {
  // y 41 at scale 2: rows (20 + 1) * 2 = 42 .. 57; 'i' has only its top row.
  DrawTextAt(g, "i", 9, 30, 41, 2);
  EXPECT_EQ(Count(9), 6 * 2 * 2);
  EXPECT_EQ(t.Pixel(30, 42), 9);
  EXPECT_EQ(t.Pixel(41, 43), 9);
  EXPECT_EQ(t.Pixel(42, 42), 0);
  EXPECT_EQ(t.Pixel(30, 44), 0);
  // At scale 1 a glyph covers rows y + 1 .. y + 8 and six columns; the next
  // character follows without a gap.
  DrawTextAt(g, "AB", 12, 100, 100, 1);
  EXPECT_EQ(Count(12), 2 * 6 * 8);
  EXPECT_EQ(t.Pixel(100, 101), 12);
  EXPECT_EQ(t.Pixel(111, 108), 12);
  EXPECT_EQ(t.Pixel(112, 101), 0);
  EXPECT_EQ(t.Pixel(100, 100), 0);
}

TEST_F(FontTest, EmptyDotsAreTransparentAndColourZeroDrawsNothing) {
  FillBox(g, 0, 0, 319, 199, 50);
  DrawTextAt(g, "i", 9, 0, 0, 1);
  EXPECT_EQ(t.Pixel(0, 2), 50);
  DrawTextAt(g, "AAAA", 0, 0, 20, 1);
  EXPECT_EQ(Count(50), 64000 - 6);
}

TEST_F(FontTest, CodesWithoutDotsAdvanceAndDrawNothing) {
  const std::string text = std::string(1, '\0') + "\x7F\x80\x81\xFF" + "A";
  DrawTextAt(g, text, 12, 0, 0, 1);
  EXPECT_EQ(Count(12), 6 * 8);
  EXPECT_EQ(t.Pixel(5 * 6, 1), 12) << "the A lands in the sixth cell";
}

TEST_F(FontTest, TheScreenIsMarkedChangedExactlyWhenADotWasDrawn) {
  // Whether drawing text moves the screen's version decides whether the next
  // music command waits for a frame, so it must not depend on the scale or on
  // where the dots land.
  struct Case { std::string text; int colour, x, y, scale; bool marked; };
  for (const Case& c : {Case{"A", 12, 0, 0, 1, true}, Case{"A", 12, 0, 0, 3, true}, Case{"A", 12, 400, 0, 1, true},
                        Case{"A", 12, 0, -50, 1, true}, Case{"AAAA", 0, 0, 0, 1, false},
                        Case{"\x81\xFF", 12, 0, 0, 1, false}, Case{"", 12, 0, 0, 1, false}}) {
    const auto version = g.screen.version, picture = g.screen.pictureVersion;
    DrawTextAt(g, c.text, c.colour, c.x, c.y, c.scale);
    EXPECT_EQ(g.screen.version != version, c.marked) << c.text << " at " << c.x << "," << c.y << " scale " << c.scale;
    EXPECT_EQ(g.screen.pictureVersion != picture, c.marked) << c.text;
  }
}

TEST_F(FontTest, ABadDotShowsTheErrorScreenAndDrawingGoesOn) {
  g.FontDots['A'][1][1] = 1;
  g.FontDots['A'][1][2] = 7;  // neither 0 nor 1: keeps the last dot's colour
  SetPaletteEntry(g, 1, 5, 5, 5);
  std::vector<std::string> chains;
  t.atIdle = [&](Game& game) {
    chains.emplace_back(game.waiting.empty() ? "" : std::string(game.waiting.back()));
    EXPECT_EQ(game.screen.mode, ModeGraphics16);
    EXPECT_EQ(t.TextRow(1), "Error in FONTDATA.DAT");
    EXPECT_EQ(t.TextRow(4), "");
    EXPECT_EQ(t.TextRow(5), "Program will now continue, but may exhibit erratic behavior...");
    t.keys.push_back(" ");
  };
  DrawTextAt(g, "A", 12, 0, 0, 1);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0], "FontErrorScreen");
  EXPECT_EQ(g.screen.mode, ModeGraphics256);
  EXPECT_EQ(g.screen.palette[1].b, 42) << "the default palette, not the game's";
  EXPECT_EQ(t.Pixel(1, 1), 12) << "the bad dot kept the colour of the dot before it";
  EXPECT_EQ(Count(12), 6 * 8 - 1) << "only the dots after the error were drawn, on a black screen";
}

}  // namespace

namespace {

TEST_F(FontTest, ATextStandsOnTheScreenUntilItsDotsAreDrawnOver) {
  int x = 999, y = 40, scale = 2;
  DrawText(g, "ii", 14, x, y, scale);
  ASSERT_EQ(g.screen.drawnTexts.size(), 1u);
  const DrawnText& drawn = g.screen.drawnTexts[0];
  EXPECT_EQ(drawn.text, "ii");
  EXPECT_EQ(drawn.x, 160 - 2 * 2 * 3);
  EXPECT_EQ(drawn.top, 42);  // one scale step below y / scale
  EXPECT_EQ(drawn.scale, 2);
  EXPECT_EQ(drawn.colour, 14);
  EXPECT_EQ(drawn.glyphs, (std::vector<std::uint64_t>{0x3F, 0x3F}));  // 'i' is its top row
  EXPECT_TRUE(DrawnTextStands(g.screen, drawn));
  // The same text again is one record; another text beside it a second.
  x = 999, y = 40, scale = 2;
  DrawText(g, "ii", 14, x, y, scale);
  DrawTextAt(g, "A", 3, 0, 100, 1);
  EXPECT_EQ(g.screen.drawnTexts.size(), 2u);
  // A box over the first: it no longer stands, and the next text forgets it.
  FillBox(g, 148, 42, 148, 42, 1);
  EXPECT_FALSE(DrawnTextStands(g.screen, g.screen.drawnTexts[0]));
  DrawTextAt(g, "B", 3, 0, 120, 1);
  ASSERT_EQ(g.screen.drawnTexts.size(), 2u);
  EXPECT_EQ(g.screen.drawnTexts[0].text, "A");
  // Colour 0 draws nothing and leaves nothing.
  DrawTextAt(g, "C", 0, 0, 140, 1);
  EXPECT_EQ(g.screen.drawnTexts.size(), 2u);
}

}  // namespace
