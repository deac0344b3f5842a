// The title picture's source language: what each command draws, and the
// faults it refuses with their line and column.
#include "tools/title/title_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/title/gif_reader.h"

namespace {

using title::CompileTitle;
using title::IndexedPicture;
using title::Rgb;

constexpr int W = title::kPictureWidth;

const char* const kColours =
    "colour black 0 0 0\n"
    "colour white 255 255 255\n"
    "colour red 200 0 0\n"
    "background black\n";

// The prefix already sets the background, so a body must not set it again; tests that need their
// own background call CompileTitle directly.
IndexedPicture Compile(const std::string& body) { return CompileTitle(std::string(kColours) + body); }

// Pixels are stored row by row. There is no range check: x = 320 in row 0 would read the first
// pixel of row 1.
int At(const IndexedPicture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y) * W + x]; }
// Comparing colours instead of indices keeps a test independent of the order in which the palette
// was filled.
Rgb ColourAt(const IndexedPicture& p, int x, int y) { return p.palette[At(p, x, y)]; }

// These must match the colour lines in kColours.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{200, 0, 0};

TEST(TitleSource, BackgroundFillsThePictureAndIsTheGifBackground) {
  const IndexedPicture p = CompileTitle("colour a 1 2 3\ncolour b 4 5 6\nbackground b\n");
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 200);
  EXPECT_EQ(p.palette.size(), 2u);
  // b is the second colour defined, so its index is 1.
  EXPECT_EQ(p.background, 1);
  EXPECT_TRUE(std::all_of(p.pixels.begin(), p.pixels.end(), [](std::uint8_t v) { return v == 1; }));
}

TEST(TitleSource, RectCoversItsCornersInclusive) {
  const IndexedPicture p = Compile("rect 10,20 12,21 with white\n");
  int white = 0;
  // Index 1 is white. The box is 3 columns by 2 rows because both corners belong to it, hence 6
  // pixels.
  for (std::uint8_t v : p.pixels) white += v == 1;
  EXPECT_EQ(white, 6);
  EXPECT_EQ(ColourAt(p, 10, 20), kWhite);
  EXPECT_EQ(ColourAt(p, 12, 21), kWhite);
  EXPECT_EQ(ColourAt(p, 13, 21), kBlack);
  EXPECT_EQ(ColourAt(p, 12, 22), kBlack);
}

TEST(TitleSource, ShapesCoverThePixelsWhoseCentresTheyHold) {
  struct Case {
    const char* command;
    std::vector<std::pair<int, int>> inside, outside;
  };
  // A polygon corner lies on the pixel grid, unlike a rect corner: 0..4 covers pixels 0..3, whose
  // centres run from 0.5 to 3.5. In the triangle the slanted side is x + y = 30; pixel 14,14 has
  // its centre at 14.5,14.5 with sum 29 and is in, while 16,16 gives 33 and is out. A ridge fills
  // down to its "to" row inclusive, or to the bottom of the picture without one.
  const Case cases[] = {
      {"polygon 0,0 4,0 4,4 0,4 with white", {{0, 0}, {3, 3}}, {{4, 0}, {0, 4}}},
      {"polygon 10,10 20,10 10,20 with white", {{10, 10}, {14, 14}, {10, 18}}, {{16, 16}, {19, 19}}},
      {"ellipse 100,100 10 4 with white", {{100, 100}, {109, 100}, {91, 100}, {100, 103}}, {{111, 100}, {100, 105}}},
      {"ridge 0,150 320,150 to 160 with white", {{0, 150}, {319, 160}}, {{0, 149}, {0, 161}}},
      {"ridge 50,100 60,110 with white", {{50, 100}, {59, 199}}, {{49, 150}, {61, 150}, {52, 101}}},
      {"line 30,30 40,30 width 3 with white", {{30, 30}, {40, 31}, {35, 29}}, {{35, 32}, {42, 30}}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh black picture, so a pixel can be white only through its own
    // command.
    const IndexedPicture p = Compile(std::string(c.command) + "\n");
    for (auto [x, y] : c.inside) EXPECT_EQ(ColourAt(p, x, y), kWhite) << c.command << " at " << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(ColourAt(p, x, y), kBlack) << c.command << " at " << x << "," << y;
  }
}

TEST(TitleSource, BlendedRampAddsEvenlySpacedColours) {
  // Five steps from 0 to 255 are 63.75 apart and get rounded: 64, 128, 191. The second ramp has as
  // many steps as colours, so it adds no blends and no new entries.
  const IndexedPicture p = Compile("ramp grey 5 black white\nramp warm 3 black red white\n");
  // Black and white are known already; the blends add the steps between.
  const std::vector<Rgb> expected = {kBlack, kWhite, kRed, {64, 64, 64}, {128, 128, 128}, {191, 191, 191}};
  // The order is checked too: red comes before the greys because kColours defines it first, and
  // new colours go at the end.
  EXPECT_EQ(p.palette, expected);
}

TEST(TitleSource, EqualColoursShareOneEntry) {
  const IndexedPicture p = Compile("colour snow 255 255 255\nrect 0,0 0,0 with snow\n");
  // snow equals white, so the palette keeps its three entries and the pixel gets white's index 1.
  EXPECT_EQ(p.palette.size(), 3u);
  EXPECT_EQ(At(p, 0, 0), 1);
}

TEST(TitleSource, DownGradientRunsFromTheFirstRowToTheLast) {
  const IndexedPicture p = Compile("ramp grey 5 black white\nfill with grey down 10 50 dither none\n");
  EXPECT_EQ(ColourAt(p, 0, 0), kBlack) << "held before the first row";
  EXPECT_EQ(ColourAt(p, 7, 10), kBlack);
  // Row 30 is (30 - 10) / (50 - 10) = 0.5 of the way, which falls exactly on the middle one of the
  // five entries.
  EXPECT_EQ(ColourAt(p, 7, 30), (Rgb{128, 128, 128}));
  EXPECT_EQ(ColourAt(p, 7, 50), kWhite);
  EXPECT_EQ(ColourAt(p, 7, 199), kWhite) << "held after the last row";
  for (int y = 0; y < 200; ++y) EXPECT_EQ(At(p, 0, y), At(p, 319, y)) << "rows are even across, row " << y;
}

TEST(TitleSource, OrderedDitherMixesNeighbouringEntriesHalfway) {
  // Half way from black to white over one step: half the pixels each.
  const IndexedPicture p = Compile("ramp bw black white\nfill with bw across 0 2\n");
  int white = 0;  // column 1 sits half way
  for (int y = 0; y < 16; ++y) white += ColourAt(p, 1, y) == kWhite;
  EXPECT_EQ(white, 8);
  EXPECT_EQ(ColourAt(p, 0, 5), kBlack);
  EXPECT_EQ(ColourAt(p, 2, 5), kWhite);
}

TEST(TitleSource, AroundIsCentredOnThePixel) {
  // The ramp runs outward from the centre. Pixels 5 columns away with a radius of 10 are half way,
  // which is the middle entry, 127.5 rounded to 128; 11 rows away is past the end and holds the
  // last colour.
  const IndexedPicture p = Compile("ramp bw 3 white black\nfill with bw around 100,100 10 10 dither none\n");
  EXPECT_EQ(ColourAt(p, 100, 100), kWhite);
  EXPECT_EQ(ColourAt(p, 95, 100), (Rgb{128, 128, 128}));
  EXPECT_EQ(ColourAt(p, 105, 100), (Rgb{128, 128, 128}));
  EXPECT_EQ(ColourAt(p, 100, 111), kBlack);
}

TEST(TitleSource, OnlyPaintsOverTheNamedColours) {
  // The boxes share columns 5 to 9. Only there does the second find red, so its columns 10 to 14
  // stay black.
  const IndexedPicture p = Compile(
      "rect 0,0 9,0 with red\n"
      "rect 5,0 14,0 with white only red\n");
  EXPECT_EQ(ColourAt(p, 4, 0), kRed);
  EXPECT_EQ(ColourAt(p, 5, 0), kWhite);
  EXPECT_EQ(ColourAt(p, 9, 0), kWhite);
  EXPECT_EQ(ColourAt(p, 10, 0), kBlack) << "black was not in the list";
}

TEST(TitleSource, RampEntryNamedByNumber) {
  // Entries count from 0: grey.0 is black, grey.1 is 64 and grey.2 is 128.
  const IndexedPicture p = Compile("ramp grey 5 black white\nrect 0,0 0,0 with grey.2\n");
  EXPECT_EQ(ColourAt(p, 0, 0), (Rgb{128, 128, 128}));
}

TEST(TitleSource, JoinedRampsAndListedRamps) {
  // The 3 counts only the blend before the plus sign; white is then added without steps toward it.
  // Ramp b has no number, so it is a plain list: black, (100,0,0), red, white, red for b.0 to b.4.
  const IndexedPicture p = Compile(
      "ramp a 3 black red + white\n"  // black, (100,0,0), red, then white
      "ramp b a red\n"                // a's four entries, then red
      "rect 0,0 0,0 with b.1\nrect 1,0 1,0 with b.3\nrect 2,0 2,0 with b.4\n");
  EXPECT_EQ(ColourAt(p, 0, 0), (Rgb{100, 0, 0}));
  EXPECT_EQ(ColourAt(p, 1, 0), kWhite);
  EXPECT_EQ(ColourAt(p, 2, 0), kRed);
}

TEST(TitleSource, IndentedLinesContinueACommandAndCommentsAreIgnored) {
  const IndexedPicture one = Compile("polygon 0,0 8,0 8,8 0,8 with white ; a square\n");
  // A blank line or an indented comment does not close the open command, a carriage return at the
  // end of a line is ignored, and a tab indents as well as spaces do.
  const IndexedPicture split = Compile(
      "; the same square\n"
      "polygon 0,0 8,0\n"
      "\n"
      "   ; still inside the command\n"
      "   8,8 0,8\r\n"
      "\twith white\n");
  EXPECT_EQ(one.pixels, split.pixels);
}

TEST(TitleSource, SeededPatternsRepeatAndDifferBySeed) {
  const std::string sky = "ramp bw black white\n";
  const auto stars = [&](int seed) {
    return Compile(sky + "stars 50 0,0 99,49 seed " + std::to_string(seed) + " with white red\n");
  };
  // Compiles the same source twice on purpose: the pattern may depend on nothing but the seed, or
  // the built picture would change from run to run.
  EXPECT_EQ(stars(1).pixels, stars(1).pixels);
  EXPECT_NE(stars(1).pixels, stars(2).pixels);
  const IndexedPicture p = stars(1);
  int lit = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < W; ++x) {
      // Index 0 is the black background, so any other index is a star.
      if (At(p, x, y) == 0) continue;
      ++lit;
      EXPECT_TRUE(x <= 99 && y <= 49) << "star outside its box at " << x << "," << y;
    }
  }
  // No crosses are asked for, so 50 stars light at most 50 pixels. With 5,000 places in the box a
  // few collisions are possible, and the lower bound allows for them.
  EXPECT_GT(lit, 40);  // a few may land on one another
  EXPECT_LE(lit, 50);

  const auto rough = [&](int seed) {
    return Compile("ridge 0,100 320,100 rough 20 seed " + std::to_string(seed) + " with white\n");
  };
  EXPECT_NE(rough(1).pixels, rough(2).pixels);
  // Guards against a rough option that is accepted but has no effect.
  EXPECT_NE(rough(1).pixels, Compile("ridge 0,100 320,100 with white\n").pixels);
}

TEST(TitleSource, ClearInARampLeavesWhatIsBelow) {
  // Clear takes a place in the ramp like a colour, but choosing it skips the pixel. Red in row 0
  // and black below show that whatever was there is kept, not just the background.
  const IndexedPicture p = Compile(
      "rect 0,0 319,0 with red\n"
      "ramp fader white clear\n"
      "fill with fader across 0 2\n");
  EXPECT_EQ(ColourAt(p, 0, 0), kWhite);
  EXPECT_EQ(ColourAt(p, 2, 0), kRed) << "fully clear: the red row stays";
  EXPECT_EQ(ColourAt(p, 2, 1), kBlack) << "and so does the background";
  int white = 0;  // half way: half of the column keeps what was there
  for (int y = 0; y < 16; ++y) white += ColourAt(p, 1, y) == kWhite;
  EXPECT_EQ(white, 8);
}

TEST(TitleSource, EdgesColourTheShapeNextToItsOutside) {
  struct Case {
    const char* command;
    std::vector<std::pair<int, int>> red, white;
  };
  // A pixel belongs to the edge if stepping from it toward the given direction leaves the shape.
  // With 0,-2 row 11 reaches row 9, outside the box, and turns red; row 12 gets only to row 10 and
  // keeps the fill.
  const Case cases[] = {
      // Two rows deep along the top, nothing elsewhere.
      {"rect 10,10 19,19 edge red 0,-2 with white", {{10, 10}, {19, 11}}, {{10, 12}, {10, 19}, {19, 15}}},
      // Toward the lower right: the right column and the bottom row.
      {"rect 10,10 19,19 edge red 1,1 with white", {{19, 10}, {10, 19}, {19, 19}}, {{10, 10}, {18, 18}}},
      // The picture's border is no edge.
      {"rect 0,0 9,9 edge red 0,-1 edge red -1,0 with white", {}, {{0, 0}, {5, 0}, {0, 5}}},
      // A ramp colours the edge by depth: red next to the outside, then white.
      {"rect 10,10 19,19 edge rw 0,-3 with black", {{12, 10}}, {{12, 11}, {12, 12}}},
  };
  for (const Case& c : cases) {
    // Only the last case uses rw. Its fill is black, so the white it expects can come from nowhere
    // but the ramp along the edge.
    const IndexedPicture p = Compile("ramp rw red white\n" + std::string(c.command) + "\n");
    for (auto [x, y] : c.red) EXPECT_EQ(ColourAt(p, x, y), kRed) << c.command << " at " << x << "," << y;
    for (auto [x, y] : c.white) EXPECT_EQ(ColourAt(p, x, y), kWhite) << c.command << " at " << x << "," << y;
  }
}

TEST(TitleSource, EdgesKeepToTheColoursOnlyAllows) {
  // The second rect meets red and black, both allowed, so its top row gets the white edge. The
  // fourth lies wholly on white, which its list leaves out, so neither its fill nor its edge may
  // appear.
  const IndexedPicture p = Compile(
      "rect 0,10 4,10 with red\n"
      "rect 0,10 9,19 edge white 0,-1 with black only red black\n"
      "rect 20,10 29,19 with white\n"
      "rect 20,10 29,19 edge red 0,-1 with black only black\n");
  EXPECT_EQ(ColourAt(p, 2, 10), kWhite) << "was red: allowed";
  EXPECT_EQ(ColourAt(p, 7, 10), kWhite) << "was black: allowed";
  EXPECT_EQ(ColourAt(p, 25, 10), kWhite) << "was white: neither filled nor edged";
  EXPECT_EQ(ColourAt(p, 25, 15), kWhite);
}

TEST(TitleSource, RoughOutlinesStayCloseToTheirCorners) {
  const std::string square = "polygon 100,50 200,50 200,150 100,150";
  const IndexedPicture smooth = Compile(square + " with white\n");
  const IndexedPicture rough = Compile(square + " rough 8 seed 3 with white\n");
  // Shows that the roughness did something; the fixed points below would pass for the smooth
  // square as well.
  EXPECT_NE(smooth.pixels, rough.pixels);
  EXPECT_EQ(ColourAt(rough, 150, 100), kWhite);
  // Pieces of length L move by at most 8 * L / 64: the outline wanders, the
  // middle and the far outside do not change.
  EXPECT_EQ(ColourAt(rough, 120, 70), kWhite);
  EXPECT_EQ(ColourAt(rough, 60, 100), kBlack);
  EXPECT_EQ(ColourAt(rough, 150, 190), kBlack);
}

TEST(TitleSource, SpritesDrawTheirLegendAndLeaveClearAlone) {
  // A legend applies to the sprites after it. The second one redefines '.' as black but keeps w,
  // and the sprite already drawn does not change: its '.' pixels still show the red below.
  const IndexedPicture p = Compile(
      "rect 0,0 9,9 with red\n"
      "legend\n"
      ". clear\n"
      "w white\n"
      "end\n"
      "sprite 2,3 3x2\n"
      "w.w\n"
      ".w.\n"
      "legend\n"
      "; a later legend adds and redefines\n"
      ". black\n"
      "end\n"
      "sprite 6,6 2x1\n"
      "w.\n");
  EXPECT_EQ(ColourAt(p, 2, 3), kWhite);
  EXPECT_EQ(ColourAt(p, 3, 3), kRed) << "clear";
  EXPECT_EQ(ColourAt(p, 4, 3), kWhite);
  EXPECT_EQ(ColourAt(p, 3, 4), kWhite);
  EXPECT_EQ(ColourAt(p, 2, 4), kRed);
  EXPECT_EQ(ColourAt(p, 6, 6), kWhite);
  EXPECT_EQ(ColourAt(p, 7, 6), kBlack) << "'.' redefined";
}

const char* const kFont =
    "font f 3 gap 1\n"
    "glyph f I 1\n"
    "#\n"
    "#\n"
    "#\n"
    "glyph f space 2\n"
    "..\n"
    "..\n"
    "..\n";

TEST(TitleSource, TextPlacesGlyphsWithTheirGap) {
  const IndexedPicture p = Compile(std::string(kFont) + "text f 10,20 \"I I\" with white\n");
  // I at 10, gap, space 12..13, gap, I at 15.
  for (int y = 20; y < 23; ++y) {
    EXPECT_EQ(ColourAt(p, 10, y), kWhite);
    EXPECT_EQ(ColourAt(p, 15, y), kWhite);
    // Columns 11 to 14 are the gap, the two columns of the space and the second gap: 10 + 1 + 1 +
    // 2 + 1 = 15 for the next I.
    for (int x = 11; x < 15; ++x) EXPECT_EQ(ColourAt(p, x, y), kBlack);
  }
  EXPECT_EQ(ColourAt(p, 10, 23), kBlack);
}

TEST(TitleSource, CentredTextAndItsOutlineAndShadow) {
  const IndexedPicture p =
      Compile(std::string(kFont) + "text f 100,50 \"I\" centre outline red shadow white 2,2 with white\n");
  // One column wide, centred at 100: the glyph is column 100.
  EXPECT_EQ(ColourAt(p, 100, 51), kWhite);
  // The outline adds one pixel all round, so the shape spans columns 99 to 101 and rows 49 to 53.
  // Moved by 2,2, the shadow spans 101 to 103 and 51 to 55. Pixel 101,51 lies in both and must be
  // red, so the outline has to be painted over the shadow.
  EXPECT_EQ(ColourAt(p, 99, 51), kRed);
  EXPECT_EQ(ColourAt(p, 101, 51), kRed);
  EXPECT_EQ(ColourAt(p, 100, 49), kRed);
  EXPECT_EQ(ColourAt(p, 100, 53), kRed);
  EXPECT_EQ(ColourAt(p, 103, 55), kWhite) << "the shadow is the outlined shape moved by 2,2";
  EXPECT_EQ(ColourAt(p, 104, 55), kBlack);
}

TEST(TitleSource, TextEdgesTakeTheLightAndDarkColours) {
  const IndexedPicture p = Compile(
      "font g 3\nglyph g O 3\n###\n###\n###\n"
      "colour hi 250 250 0\ncolour lo 0 0 90\n"
      "text g 10,10 \"O\" light hi dark lo with red\n");
  EXPECT_EQ(ColourAt(p, 10, 10), (Rgb{250, 250, 0})) << "top-left";
  // The top-right corner has the outside both above and to its right; light wins over dark there,
  // and at the bottom-left corner too.
  EXPECT_EQ(ColourAt(p, 12, 10), (Rgb{250, 250, 0})) << "top edge";
  EXPECT_EQ(ColourAt(p, 10, 12), (Rgb{250, 250, 0})) << "left edge";
  EXPECT_EQ(ColourAt(p, 11, 11), kRed) << "inside";
  EXPECT_EQ(ColourAt(p, 12, 11), (Rgb{0, 0, 90})) << "right edge";
  // Dark, because the pixels above and to the left both belong to the glyph, so no light edge
  // applies here.
  EXPECT_EQ(ColourAt(p, 12, 12), (Rgb{0, 0, 90})) << "bottom-right";
}

// Each broken source and where it breaks. The lines count from the top of the
// whole source, after the four lines of kColours.
struct Broken {
  const char* name;
  const char* body;
  // Both count from 1. A missing word is reported one past the end of its line: "colour grey 128
  // 128" is 19 characters long, so the place is column 20.
  int line, column;
  // Only a part of the message, so the wording around it may change freely.
  const char* what;
};

const Broken kBroken[] = {
    {"UnknownColour", "rect 0,0 5,5 with blue\n", 5, 19, "unknown colour 'blue'"},
    {"UnknownCommand", "circle 1,1 4 with white\n", 5, 1, "unknown command 'circle'"},
    {"MissingComponent", "colour grey 128 128\n", 5, 20, "missing blue"},
    {"ComponentOutOfRange", "colour grey 128 300 1\n", 5, 17, "green 300 is out of range 0..255"},
    {"ComponentNotWhole", "colour grey 128 1.5 1\n", 5, 17, "green must be a whole number"},
    {"NameWithCapital", "colour Grey 1 1 1\n", 5, 8, "may hold only a-z, 0-9 and _"},
    {"NameTwice", "colour white 1 1 1\n", 5, 8, "'white' is already defined"},
    {"NameIsKeyword", "colour with 1 1 1\n", 5, 8, "is a keyword"},
    {"CornerNotAPoint", "rect 0,0 5 with white\n", 5, 10, "second corner must be a point X,Y, found '5'"},
    {"MissingWith", "rect 0,0 5,5 white\n", 5, 14, "expected 'with', found 'white'"},
    {"TrailingWord", "rect 0,0 5,5 with white sideways\n", 5, 25, "unexpected 'sideways'"},
    {"RampWithoutLayout", "ramp g 5 black white\nfill with g\n", 6, 11, "'g' is a ramp; lay it out"},
    {"ColourLaidOut", "fill with white down 0 9\n", 5, 11, "'white' is a single colour, not a ramp"},
    {"UnknownDither", "ramp g 5 black white\nfill with g down 0 9 dither wobbly\n", 6, 29, "dither is ordered, noise or none"},
    {"OneStepBlend", "ramp g 1 black white\n", 5, 8, "number of steps 1 is out of range 2..256"},
    {"FewerStepsThanKeys", "ramp g 3 black red white white\n", 5, 8, "fewer steps (3) than colours (4)"},
    {"BlendOfOneKey", "ramp g 4 black\n", 5, 10, "a blend needs at least two colours"},
    {"RampEntryBeyondEnd", "ramp g 4 black white\nrect 0,0 1,1 with g.4\n", 6, 19, "ramp 'g' has no entry 4 (it has 4)"},
    {"OnlyWithoutColours", "ramp g 4 black white\nrect 0,0 1,1 with white only\n", 6, 29, "missing colours after 'only'"},
    {"PolygonOfTwoPoints", "polygon 0,0 5,5 with white\n", 5, 17, "a polygon needs at least 3 points, found 'with'"},
    {"RidgeGoingBack", "ridge 0,9 50,9 40,9 with white\n", 5, 16, "ridge points must run from left to right"},
    {"UnknownFont", "text f 0,0 \"I\" with white\n", 5, 6, "unknown font 'f'"},
    {"BadGlyphCharacter", "font f 2\nglyph f A 2\n#.\n#x\n", 8, 2, "glyph rows hold only '#' and '.', not 'x'"},
    {"ShortGlyphRow", "font f 2\nglyph f A 2\n#.\n#\n", 8, 2, "glyph row is 1 wide, not 2"},
    {"GlyphCutByEndOfFile", "font f 2\nglyph f A 2\n#.\n", 6, 1, "glyph 'A' has 1 of its 2 rows before the file ends"},
    {"GlyphOfTwoCharacters", "font f 1\nglyph f AB 1\n#\n", 6, 9, "a glyph is one character or 'space'"},
    {"GlyphTwice", "font f 1\nglyph f A 1\n#\nglyph f A 1\n#\n", 8, 9, "glyph 'A' is already drawn"},
    {"TextWithMissingGlyph", "font f 1\nglyph f A 1\n#\ntext f 0,0 \"AAB\" with white\n", 8, 15, "font 'f' has no glyph 'B'"},
    {"TextWithoutQuotes", "font f 1\nglyph f A 1\n#\ntext f 0,0 A with white\n", 8, 12, "the text must be in double quotes"},
    {"UnterminatedText", "font f 1\ntext f 0,0 \"A with white\n", 6, 12, "unterminated text"},
    {"StarsWithoutColours", "stars 10 0,0 9,9 with\n", 5, 22, "missing colours of the stars"},
    {"MoreCrossesThanStars", "stars 10 0,0 9,9 crosses 11 with white\n", 5, 26, "number of crosses 11 is out of range 0..10"},
    {"BackgroundTwice", "background white\n", 5, 1, "the background is set twice"},
    {"ClearAsBackground", "fill with clear\n", 5, 11, "painting with 'clear' leaves everything as it is"},
    {"ClearAsColour", "text f 0,0 \"A\" outline clear with white\n", 5, 6, "unknown font 'f'"},
    {"OnlyClear", "fill with white only clear\n", 5, 22, "'clear' is no colour to paint over"},
    {"ClearInABlend", "ramp g 4 black clear\n", 5, 16, "'clear' is not a colour here"},
    {"EdgeOfNoLength", "rect 0,0 5,5 edge red 0,0 with white\n", 5, 23, "an edge direction is a step of whole pixels"},
    {"EdgeTooLong", "rect 0,0 5,5 edge red 0,20 with white\n", 5, 23, "an edge direction is a step of whole pixels"},
    {"EdgeOnALine", "line 0,0 5,5 edge red 0,1 with white\n", 5, 14, "'edge' is not an option of line"},
    {"RoughRect", "rect 0,0 5,5 rough 3 with white\n", 5, 14, "'rough' is not an option of rect"},
    {"LegendWithoutEnd", "legend\nw white\n", 5, 1, "legend without 'end'"},
    {"LegendKeyOfTwo", "legend\nww white\nend\n", 6, 1, "a legend line is one character at the start"},
    {"LegendKeyIndented", "legend\n w white\nend\n", 6, 2, "a legend line is one character at the start"},
    {"LegendWithoutColour", "legend\nw\nend\n", 6, 2, "missing colour of 'w'"},
    {"LegendUnknownColour", "legend\nw snow\nend\n", 6, 3, "unknown colour 'snow'"},
    {"SpriteBadSize", "sprite 0,0 3by2\n", 5, 12, "a sprite size is WxH"},
    {"SpriteUnknownKey", "legend\nw white\nend\nsprite 0,0 2x1\nwq\n", 9, 2, "unknown legend character 'q'"},
    {"SpriteShortRow", "legend\nw white\nend\nsprite 0,0 2x2\nww\nw\n", 10, 2, "sprite row is 1 wide, not 2"},
    {"SpriteCutByEndOfFile", "legend\nw white\nend\nsprite 0,0 2x2\nww\n", 8, 1, "sprite has 1 of its 2 rows"},
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class BrokenSource : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenSource, IsRefusedWithItsPlace) {
  const Broken& b = GetParam();
  try {
    Compile(b.body);
    // FAIL returns from the test without throwing SourceError, so the handler below does not see
    // it.
    FAIL() << "accepted:\n" << b.body;
  } catch (const title::SourceError& e) {
    // EXPECT rather than ASSERT, so one run shows a wrong line, column and message together.
    EXPECT_EQ(e.line(), b.line) << b.body;
    EXPECT_EQ(e.column(), b.column) << b.body;
    EXPECT_NE(std::string(e.what()).find(b.what), std::string::npos) << e.what();
  }
}

// The names become part of the test names: they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSource, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TitleSource, SourcesBrokenBeforeOrWithoutTheBackground) {
  struct Case {
    const char* source;
    int line, column;
    const char* what;
  };
  // These go to CompileTitle without the usual prefix, so lines count from 1. A background that is
  // never set can be noticed only once the source ends, so it is reported on the line after the
  // last newline.
  const Case cases[] = {
      {"colour a 1 1 1\nrect 0,0 1,1 with a\n", 2, 1, "drawing before the background colour is set"},
      {"colour a 1 1 1\n", 2, 1, "no background colour set"},
      {"  colour a 1 1 1\n", 1, 3, "an indented line continues a command, but none is open"},
      {"colour a 1 1 1\nbackground a\nrect 0,0 1,1 with a\nbackground a\n", 4, 1, "the background is set twice"},
  };
  for (const Case& c : cases) {
    try {
      CompileTitle(c.source);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << "accepted:\n" << c.source;
    } catch (const title::SourceError& e) {
      EXPECT_EQ(e.line(), c.line) << c.source;
      EXPECT_EQ(e.column(), c.column) << c.source;
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(TitleSource, RefusesTheTwoHundredAndFiftySeventhColour) {
  std::string source = "colour c0 0 0 0\nbackground c0\n";
  // Each colour differs in its red value, so none shares an entry; with c0 that makes exactly 256,
  // the most that byte-sized pixels can address.
  for (int i = 1; i < 256; ++i) source += "colour c" + std::to_string(i) + " " + std::to_string(i) + " 0 0\n";
  EXPECT_EQ(CompileTitle(source).palette.size(), 256u);
  // The blue of 1 makes this a new colour; a repeat would share an entry and be accepted. The line
  // number is 2 + 255 + 1 = 258, and column 8 is the name after "colour ".
  source += "colour last 0 0 1\n";
  try {
    CompileTitle(source);
    FAIL() << "257 colours accepted";
  } catch (const title::SourceError& e) {
    EXPECT_EQ(e.line(), 258);
    EXPECT_EQ(e.column(), 8);
    EXPECT_NE(std::string(e.what()).find("more than 256 colours"), std::string::npos) << e.what();
  }
}

// The shipped picture: it compiles, is a real picture, and its GIF reads back.
TEST(ShippedTitle, CompilesToAFullPicture) {
  // TITLE_SOURCE is a macro set outside this code. Binary mode passes the bytes on unchanged, line
  // endings included.
  std::ifstream in(TITLE_SOURCE, std::ios::binary);
  ASSERT_TRUE(in) << TITLE_SOURCE;
  std::stringstream text;
  text << in.rdbuf();
  // Declared outside the try block because the checks after it still need the picture.
  IndexedPicture p;
  try {
    p = CompileTitle(text.str());
  } catch (const title::SourceError& e) {
    FAIL() << "title.txt:" << e.line() << ":" << e.column() << ": " << e.what();
  }
  // Counts the indices that pixels really use; the palette may also hold entries that were defined
  // but never drawn.
  std::set<int> used(p.pixels.begin(), p.pixels.end());
  EXPECT_GT(used.size(), 64u) << "a title picture of ramps and dither uses many colours";
  const auto bytes = title::EncodeGif87a(p);
  const gif_test::GifFile g = gif_test::ReadGif(bytes);
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.lzw.pixels, p.pixels);
}

}  // namespace
