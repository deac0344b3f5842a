// Every kind of broken source is refused with the file, line and column of the
// fault, and a refused build writes nothing into the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "tests/content/content_fixture.h"

namespace {

// One broken source and the message it must bring. The files are laid over the fixture's palette
// and font, so a case holds only what it is about.
struct RefusalCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // relative to content/
  std::string expected;                                    // one of the messages, exactly
  // True lets a case leave out the images and maps it does not need. The cases about things
  // missing from a complete build set it to false.
  bool partial = true;
};

// A 16-row grid of '.' with one row replaced.
std::string GridWithRow(int row, const std::string& text) {
  // `row` counts from 1, as the messages do. The text is put in whatever its width, which is how
  // the case of the 15-character row gets its fault.
  std::string grid;
  for (int r = 1; r <= 16; ++r) grid += (r == row ? text : std::string(16, '.')) + "\n";
  return grid;
}

const std::string kLeafLegend = "legend\n. leaf\nend\n";
const std::string kTileLegend = "legend\n. 3\nend\n";

const RefusalCase kCases[] = {
    {"unknown legend character",
     {{"images/a.txt", kLeafLegend + "image grass\n" + GridWithRow(3, "......q.........")}},
     "images/a.txt:7:7: unknown legend character 'q'"},
    {"grid row too short",
     {{"images/a.txt", kLeafLegend + "image grass\n" + GridWithRow(2, std::string(15, '.'))}},
     "images/a.txt:6:16: image 'grass': row 2 is 15 characters wide, needs 16"},
    {"grid rows missing",
     {{"images/a.txt", kLeafLegend + "image grass\n" + FilledGrid('.', 16, 12)}},
     "images/a.txt:4:1: image 'grass' has 12 rows, needs 16"},
    {"item picture larger than its array",
     {{"images/a.txt", kLeafLegend + "image Green 13x13\n" + FilledGrid('.', 13, 13)}},
     "images/a.txt:4:7: 'Green' holds at most 156 pixels; 13x13 has 169"},
    {"spell picture larger than its array",
     {{"images/a.txt", kLeafLegend + "image firesp 21x10\n" + FilledGrid('.', 21, 10)}},
     "images/a.txt:4:7: 'firesp' holds at most 200 pixels; 21x10 has 210"},
    {"tile not 16x16",
     {{"images/a.txt", kLeafLegend + "image grass 16x15\n" + FilledGrid('.', 16, 15)}},
     "images/a.txt:4:7: 'grass' is a 16x16 tile, not 16x15"},
    {"image name in the wrong case",
     {{"images/a.txt", kLeafLegend + "image water\n" + FilledGrid('.')}},
     "images/a.txt:4:7: unknown image 'water' (the game spells it 'Water')"},
    {"image the game does not have",
     {{"images/a.txt", kLeafLegend + "image lava\n" + FilledGrid('.')}},
     "images/a.txt:4:7: unknown image 'lava'"},
    {"image defined twice",
     {{"images/a.txt", kLeafLegend + "image grass\n" + FilledGrid('.')},
      {"images/b.txt", kLeafLegend + "image grass\n" + FilledGrid('.')}},
     "images/b.txt:4:7: image 'grass' is already defined at images/a.txt:4:7"},
    {"mask drawn by hand",
     {{"images/a.txt", kLeafLegend + "image guyd1m\n" + FilledGrid('.')}},
     "images/a.txt:4:7: 'guyd1m' is a mask: derive it with 'mask guyd1m of guyd1'"},
    {"mask of another sprite",
     {{"images/a.txt", "mask guyd1m of guyl1\n"}},
     "images/a.txt:1:16: the mask 'guyd1m' belongs to the sprite 'guyd1'"},
    {"mask of a sprite drawn on a ground",
     {{"images/a.txt", kLeafLegend + "image grass\n" + FilledGrid('.') + "image guyd1 on grass\n" + FilledGrid('.') +
                           "mask guyd1m of guyd1\n"}},
     "images/a.txt:38:16: the sprite 'guyd1' is drawn on a ground, so it has no mask"},
    {"unknown palette name",
     {{"images/a.txt", "legend\n. lava_3\nend\n"}},
     "images/a.txt:2:3: unknown palette name 'lava_3'"},
    {"legend entry with two values",
     {{"images/a.txt", "legend\n. leaf sky\nend\n"}},
     "images/a.txt:2:8: legend entry for '.' has more than one value"},
    {"legend without end",
     {{"images/a.txt", "legend\n. leaf\n"}},
     "images/a.txt:1:1: legend without its \"end\" line"},
    {"ground that is no image",
     {{"images/a.txt", "legend\no clear\nend\nimage man on lava\n" + FilledGrid('o')}},
     "images/a.txt:4:14: unknown ground image 'lava'"},
    {"grounds in a circle",
     {{"images/a.txt", "legend\no clear\nend\nimage grass on man\n" + FilledGrid('o') + "image man on grass\n" +
                           FilledGrid('o')}},
     "images/a.txt:4:16: image 'grass' is drawn on itself through its grounds"},
    {"palette index out of range", {{"palette/world.txt", "256 lava 1 2 3\n"}},
     "palette/world.txt:1:1: palette index must be 0..255"},
    {"palette component out of range", {{"palette/world.txt", "40 lava 1 64 3\n"}},
     "palette/world.txt:1:11: colour component must be 0..63"},
    {"palette index defined twice", {{"palette/world.txt", "2 moss 1 2 3\n"}},
     "palette/world.txt:1:1: palette index 2 is already defined at palette/base.txt:3:1"},
    {"palette name defined twice", {{"palette/world.txt", "40 leaf 1 2 3\n"}},
     "palette/world.txt:1:4: palette name 'leaf' is already defined at palette/base.txt:3:1"},
    {"palette name with capitals", {{"palette/world.txt", "40 Leaf 1 2 3\n"}},
     "palette/world.txt:1:4: palette name 'Leaf' must be made of a-z, 0-9 and _ (and not be a number)"},
    {"map count over 85", {{"maps/m.txt", kTileLegend + "map town1 86x10\n"}},
     "maps/m.txt:4:11: a map has 1..85 columns and 1..85 rows, not 86x10"},
    {"tile number above 99", {{"maps/m.txt", "legend\n. 100\nend\n"}},
     "maps/m.txt:2:3: tile number 100 is outside -9..99"},
    {"tile number below -9", {{"maps/m.txt", "legend\n. -10\nend\n"}},
     "maps/m.txt:2:3: tile number -10 is outside -9..99"},
    {"map the game does not load", {{"maps/m.txt", kTileLegend + "map town3 2x2\n..\n..\n"}},
     "maps/m.txt:4:5: unknown map 'town3'"},
    {"map name in the wrong case", {{"maps/m.txt", kTileLegend + "map town2 2x2\n..\n..\n"}},
     "maps/m.txt:4:5: unknown map 'town2' (the game's file is 'Town2.map')"},
    {"map row too short", {{"maps/m.txt", kTileLegend + "map ma 3x2\n..\n...\n"}},
     "maps/m.txt:5:3: map 'ma': row 1 is 2 characters wide, needs 3"},
    {"unknown character in a map", {{"maps/m.txt", kTileLegend + "map ma 3x2\n...\n.T.\n"}},
     "maps/m.txt:6:2: unknown legend character 'T'"},
    {"map defined twice",
     {{"maps/m.txt", kTileLegend + "map ma 1x1\n.\n"}, {"maps/n.txt", kTileLegend + "map ma 1x1\n.\n"}},
     "maps/n.txt:4:5: map 'ma' is already defined at maps/m.txt:4:5"},
    {"missing font glyph", {{"font.txt", FontSource(65)}}, "font.txt:0:0: char 65 is missing"},
    {"font dot that is neither # nor .", {{"font.txt", "char 1\n" + GlyphRows("..x...")}},
     "font.txt:2:3: unknown legend character 'x'"},
    {"font code out of range", {{"font.txt", FontSource() + "char 127\n" + GlyphRows()}},
     "font.txt:1136:6: character code must be 1..126"},
    {"image missing from a complete build", {}, "images:0:0: the image 'tw1' is not defined", false},
    {"mask missing from a complete build", {},
     "images:0:0: the mask 'guyd1m' is not derived (mask guyd1m of guyd1)", false},
    {"map missing from a complete build", {}, "maps:0:0: the map 'town1' is not defined", false},
};

// Holds no state of its own; a case builds its folder inside the test body, so no case sees the
// files of another.
class CompilerRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(CompilerRefuses, NamingTheFaultsPlaceAndWritingNothing) {
  const RefusalCase& c = GetParam();
  ContentFolder content;
  // A file with the fixture's own name takes its place, as the font cases need: character 65 is
  // missing only if the complete font.txt is gone. A palette/world.txt stands beside base.txt
  // instead, which is how its entries can clash with the ones there.
  for (const auto& [file, text] : c.files) content.Write(file, text);
  const CompileResult result = content.Compile(c.partial);
  EXPECT_FALSE(result.ok);
  // The whole message must match, but it may be one among several, since one fault can bring
  // others with it. A font of a single broken glyph, for example, also lacks the other characters.
  EXPECT_NE(std::find(result.messages.begin(), result.messages.end(), c.expected), result.messages.end())
      << "expected: " << c.expected << "\ngot:\n"
      << testing::PrintToString(result.messages);
  EXPECT_EQ(result.filesWritten, 0);
  // Stronger than a count of zero: even the empty game folder must not be created. The fixture
  // only names this path and never makes it, so its presence would be the compiler's doing.
  EXPECT_FALSE(std::filesystem::exists(content.Out()));
}

INSTANTIATE_TEST_SUITE_P(Sources, CompilerRefuses, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusalCase>& param) {
                           // Test names may hold only letters, digits and underscores, so "tile
                           // not 16x16" becomes "tile_not_16x16". Names must stay different after
                           // this change, as the framework needs them to be unique; two that
                           // differ only in punctuation would clash.
                           std::string name = param.param.name;
                           for (char& ch : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can have.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The ground the refusals stand on: if the bare fixture already brought a message, a refused case
// would prove little about its own source.
TEST(CompilerAccepts, TheFixtureFolderAsItIs) {
  ContentFolder content;
  const CompileResult result = content.Compile();
  EXPECT_TRUE(result.ok) << testing::PrintToString(result.messages);
  // Success is not enough here; nothing at all may be reported.
  EXPECT_TRUE(result.messages.empty());
}

// In "  leaf" the first blank is the legend character itself and the second separates it from its
// value, so leading blanks must not be trimmed. The same goes for the grid, whose last row needs
// its eight trailing blanks to be 16 wide. "# 3" gives a colour by its index instead of its name.
// Comments are tried on a line of their own and after a legend entry.
TEST(CompilerAccepts, ALegendForTheBlankAndComments) {
  ContentFolder content;
  content.Write("images/a.txt",
                "; a comment\n\nlegend\n  leaf   ; the blank is grass green\n# 3\nend\n"
                "image grass\n" + FilledGrid(' ', 16, 15) + "       #        \n");
  const CompileResult result = content.Compile();
  EXPECT_TRUE(result.ok) << testing::PrintToString(result.messages);
}

}  // namespace
