// What the compiler writes: the exact bytes of the block files, derived masks,
// pictures composited on their ground, font.dat and the map files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "tests/content/content_fixture.h"
#include "tools/content/output_folder.h"
#include "tools/content/shipped_content.h"
#include "tools/content/shipped_formats.h"

namespace {

// A failed read is recorded with EXPECT, not ASSERT, because ASSERT needs a function returning
// void. The test therefore goes on, and its own comparison reports what the file lacks as well.
std::string FileText(const std::filesystem::path& file) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(file, bytes)) << file;
  return bytes;
}

// Decodes in two stages, as a tile is stored: the block file is unwrapped into its contents, then
// those contents are read as width, height and pixels. The tests can then compare palette indexes
// instead of offsets into a file.
Picture PictureIn(const std::filesystem::path& file) {
  const std::string bytes = FileText(file);
  Bytes block;
  Picture picture;
  std::string error;
  // The && stops at the first failing stage, so `error` tells of that stage. `bytes` is a named
  // local because the span only points into it.
  EXPECT_TRUE(ReadBlockFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), block, error) &&
              ReadPutImage(block, picture, error))
      << file << ": " << error;
  return picture;
}

// The rows ".#." and "#.." use leaf (2) and sky (3), so the pixels come out row by row as 2 3 2
// and 3 2 2, one byte each.
TEST(CompilerWrites, ASmallPictureAsABlockFileByteForByte) {
  ContentFolder content;
  content.Write("images/items.txt", "legend\n. leaf\n# sky\nend\nimage Green 3x2\n.#.\n#..\n");
  ASSERT_TRUE(content.Compile().ok);
  // Words are stored low byte first. The length 10 is four bytes of width and height plus 3 x 2
  // pixels, and the width is stored as 3 x 8 = 24, hex 18. A list of characters is used because a
  // plain string literal would end at the first zero byte.
  const std::string expected = {'\xFD', '\x00', '\xA0', '\x00', '\x00', '\x0A', '\x00',  // id, segment, offset, length 10
                                '\x18', '\x00', '\x02', '\x00',                          // width 3 x 8, height 2
                                '\x02', '\x03', '\x02', '\x03', '\x02', '\x02'};
  EXPECT_EQ(FileText(content.Out() / "tiles" / "Green.mdt"), expected);
}

// The size is 7 header bytes plus 256 x 3 x 2 = 1536 bytes of colours. The header gives that
// length as 00 06, which is hex 0600.
TEST(CompilerWrites, ThePaletteAs256EntriesOfThreeWords) {
  ContentFolder content;
  ASSERT_TRUE(content.Compile().ok);
  const std::string bytes = FileText(content.Out() / "zq.pal");
  ASSERT_EQ(bytes.size(), 7u + 1536u);
  // The explicit length 7 keeps the zero bytes; without it the string would stop after FD.
  EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xA0\x00\x00\x00\x06", 7));
  // An entry takes 6 bytes, so index 3 starts 18 bytes after the header. Each component is a word
  // of its own with a zero high byte: 20, 30, 60 are hex 14, 1E, 3C.
  EXPECT_EQ(bytes.substr(7 + 3 * 6, 6), std::string("\x14\x00\x1E\x00\x3C\x00", 6));  // sky: 20 30 60
  EXPECT_EQ(bytes.substr(7 + 4 * 6), std::string(1536 - 4 * 6, '\0'));              // nobody's entries are black
}

// The top row has two ink pixels, one black and thirteen clear; the other fifteen rows are clear
// throughout. Black and clear both become 0 in the sprite, so only the mask can tell them apart.
TEST(CompilerWrites, MasksDerivedFromTheirSprites) {
  ContentFolder content;
  content.Write("images/hero.txt",
                "legend\no clear\n# ink\n. black\nend\nimage guyd1\n##.ooooooooooooo\n" + FilledGrid('o', 16, 15) +
                    "mask guyd1m of guyd1\n");
  ASSERT_TRUE(content.Compile().ok);
  const Picture sprite = PictureIn(content.Out() / "tiles" / "guyd1.mdt");
  const Picture mask = PictureIn(content.Out() / "tiles" / "guyd1m.mdt");
  ASSERT_EQ(sprite.pixels.size(), 256u);
  ASSERT_EQ(mask.pixels.size(), 256u);
  // Sprite: its colours, 0 where clear. Mask: 0 under every drawn pixel (black
  // ones too), 255 where the ground must show.
  EXPECT_EQ(std::vector<int>(sprite.pixels.begin(), sprite.pixels.begin() + 4), (std::vector<int>{1, 1, 0, 0}));
  // The third pixel is the one that matters: it is 0 in the sprite like the fourth, but the mask
  // counts it as drawn.
  EXPECT_EQ(std::vector<int>(mask.pixels.begin(), mask.pixels.begin() + 4), (std::vector<int>{0, 0, 0, 255}));
  // 13 clear pixels in the top row plus 15 x 16 below make 253.
  EXPECT_EQ(std::count(mask.pixels.begin(), mask.pixels.end(), 255), 253);
}

// The ground and the figure stand in different source files, so "on grass" has to be resolved
// across files. The grass has a sky row on top that the man's ink row must hide completely, while
// its leaf rows must show through his clear ones.
TEST(CompilerWrites, FiguresCompositedOnTheirGround) {
  ContentFolder content;
  content.Write("images/world.txt", "legend\n. leaf\n, sky\nend\nimage grass\n" + FilledGrid(',', 16, 1) +
                                        FilledGrid('.', 16, 15));
  content.Write("images/people.txt", "legend\no clear\n# ink\nend\nimage man on grass\n" + FilledGrid('#', 16, 1) +
                                         FilledGrid('o', 16, 15));
  ASSERT_TRUE(content.Compile().ok);
  const Picture man = PictureIn(content.Out() / "tiles" / "man.mdt");
  ASSERT_EQ(man.pixels.size(), 256u);
  EXPECT_EQ(man.pixels[0], 1);    // his own ink on the top row
  // Index 16 is the first pixel of the second row, as the pictures are 16 wide.
  EXPECT_EQ(man.pixels[16], 2);   // the grass's leaf below it
  // Fifteen rows of 16 give 240 leaf pixels.
  EXPECT_EQ(std::count(man.pixels.begin(), man.pixels.end(), 2), 240);
}

// 126 characters of 8 rows make 1008 lines, and 1008 x 6 is 6048 dots. A line is 6 digits, 5
// commas and CR LF, 13 bytes in all.
TEST(CompilerWrites, FontDatAs6048DotsInLinesOfSix) {
  ContentFolder content;
  ASSERT_TRUE(content.Compile().ok);
  const std::string text = FileText(content.Out() / "font.dat");
  EXPECT_EQ(text.size(), 1008u * 13u);  // "0,0,0,0,0,0" and CR LF per glyph row
  EXPECT_EQ(text.substr(0, 13), "0,0,0,0,0,0\r\n");
  // Characters start at code 1, hence the 65 - 1. 64 x 8 x 13 = 6656 is where the fixture's only
  // glyph with set dots begins; its first row is "#....#" and its second is blank.
  const std::size_t characterA = (65 - 1) * 8 * 13;
  EXPECT_EQ(text.substr(characterA, 26), "1,0,0,0,0,1\r\n0,0,0,0,0,0\r\n");
}

// The source gives the size as columns x rows, the written file as rows, then columns: "3x2"
// becomes "2,3". The -9 shows that negative tile numbers keep their sign.
TEST(CompilerWrites, MapFilesAsCountsThenRowsOfTiles) {
  ContentFolder content;
  content.Write("maps/title.txt", "legend\n. 3\n# 8\n- -9\nend\nmap ma 3x2\n.#-\n##.\n");
  ASSERT_TRUE(content.Compile().ok);
  EXPECT_EQ(FileText(content.Out() / "maps" / "ma.map"), "2,3\r\n3,8,-9\r\n8,8,3\r\n");
}

// The link has to stand there before the compiler runs, and the source has a map so that there is
// something to write below maps/. Both the failed result and the empty target are checked, since
// an error alone would not show that nothing had been written first.
TEST(CompilerWrites, NothingThroughALinkPlantedInTheGameFolder) {
  ContentFolder content;
  content.Write("maps/title.txt", "legend\n. 3\nend\nmap ma 1x1\n.\n");
  const auto elsewhere = content.folder.path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_directories(content.Out());
  std::filesystem::create_directory_symlink(elsewhere, content.Out() / "maps");
  const CompileResult result = content.Compile();
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// The refused names cover climbing out, an absolute path, an empty part, an empty name, a blank, a
// "." part and a backslash. One good name follows, to show that the folder does not simply refuse
// everything.
TEST(OutputFolder, TakesOnlyPlainNamesBelowItself) {
  TempFolder folder;
  const OutputFolder out(folder.path() / "game");
  std::string error;
  for (const char* bad : {"../escape.txt", "/etc/escape", "tiles/../../escape", "tiles//x", "", "a b", "tiles/.",
                          "tiles\\x"}) {
    EXPECT_FALSE(out.Write(bad, std::string_view("x"), error)) << bad;
  }
  // This is where "../escape.txt" would have landed, one level above the game folder.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "escape.txt"));
  EXPECT_TRUE(out.Write("tiles/Water.mdt", std::string_view("x"), error)) << error;
  // A link at the file's own name is refused, not followed.
  folder.Write("target.txt", "keep");
  // The link can be made only because the accepted write above has left the game folder on disk.
  std::filesystem::create_symlink(folder.path() / "target.txt", folder.path() / "game" / "font.dat");
  EXPECT_FALSE(out.Write("font.dat", std::string_view("x"), error));
  EXPECT_EQ(FileText(folder.path() / "target.txt"), "keep");
}

// The program itself: faults on the error stream, a non-zero exit, and a zero
// exit with the files written when all is well.
struct CompilerRun {
  // Stays -1 when the program could not be started, so such a run matches neither of the exit
  // codes the tests expect.
  int status = -1;
  std::string output;
};

// Runs the built compiler through the shell. Both streams are joined by 2>&1 because popen hands
// back standard output only, and the faults go to the error stream.
CompilerRun RunCompiler(const ContentFolder& content, const std::string& options) {
  const std::string command = std::string(CONTENT_COMPILER) + " --content " + (content.folder.path() / "content").string() +
                              " --out " + content.Out().string() + " " + options + " 2>&1";
  CompilerRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // A line longer than the buffer arrives in pieces, which the loop joins again in `output`.
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // Called only after the output has been read to its end. It waits for the program and returns a
  // wait status, from which the exit code still has to be taken.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// The column is 8 because "map ma " takes seven characters. The map has no rows at all, yet the
// fault expected is the size in its header.
TEST(CompilerProgram, ExitsNonZeroOnAFaultAndNamesIt) {
  ContentFolder content;
  content.Write("maps/m.txt", "legend\n. 3\nend\nmap ma 86x1\n");
  const CompilerRun run = RunCompiler(content, "--partial");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("maps/m.txt:4:8: a map has 1..85 columns and 1..85 rows, not 86x1"), std::string::npos)
      << run.output;
}

// The same folder is compiled twice, so the option alone makes the difference between success and
// failure.
TEST(CompilerProgram, WithoutPartialInsistsOnEveryImageAndMap) {
  ContentFolder content;
  EXPECT_EQ(RunCompiler(content, "--partial").status, 0);
  const CompilerRun complete = RunCompiler(content, "");
  EXPECT_EQ(complete.status, 1);
  EXPECT_NE(complete.output.find("the image 'firesp' is not defined"), std::string::npos);
}

}  // namespace
