/*
 * Runs the file services against real files in a temporary folder: matching names, loading blocks,
 * reading numbers, text items and binary data, changing directory, and reading the number table. A
 * failing service ends the program with an error number, so the tests with several failures make a
 * fresh machine for each one. Each machine needs a screen mode and the folder as its current
 * directory before its first file call. An open channel keeps its place between reads, so files
 * are closed before channel 1 is used for another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>

#include "platform/files.h"
#include "platform/screen.h"
#include "tests/support/regression_input.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_machine.h"

namespace {

struct FilesTest : ::testing::Test {
  TempFolder folder;
  TestMachine t;
  // Refers into t and so is declared after it, as members are initialised in the order of
  // declaration.
  Machine& m = t.m;
  void SetUp() override {
    SetScreenMode(m, ModeGraphics256);
    m.files.currentDirectory = folder.path();
  }
  // Closes the file after reading, so one test can call it several times on channel 1. Asking for
  // more numbers than the content holds ends the program with error 62.
  std::vector<int> Numbers(const std::string& content, int count) {
    folder.Write("numbers.txt", content);
    OpenTextFile(m, "numbers.txt", 1);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(ReadNumber(m, 1));
    CloseAllFiles(m);
    return out;
  }
};

// Seven bytes of header, then the data: FD, four zeros and the size, low byte first. 261 bytes of
// data give 05 01. Sizes above 65535 do not fit the two bytes.
std::string BlockFile(std::string_view data) {
  std::string file = {'\xFD', 0, 0, 0, 0, static_cast<char>(data.size() & 0xFF), static_cast<char>(data.size() >> 8)};
  return file + std::string(data);
}

TEST_F(FilesTest, NamesMatchWithoutCaseWithBackslashesAndTrailingBlanks) {
  folder.Write("maps/town1.map", "1");
  folder.Write("zq.pal", BlockFile("ab"));
  // The file on disk is maps/town1.map, so on a file system that tells case apart the match has to
  // come from the service itself.
  OpenTextFile(m, "MAPS\\Town1.map", 1);
  EXPECT_EQ(ReadNumber(m, 1), 1);
  CloseAllFiles(m);
  std::array<std::uint8_t, 4> block{};
  LoadBlockFile(m, "zq.pal ", block);
  EXPECT_EQ(block[0], 'a');
  EXPECT_EQ(block[1], 'b');
  EXPECT_EQ(block[2], 0);
}

TEST_F(FilesTest, FailuresCarryTheirErrorNumbersAndNameTheFileOnStandardError) {
  folder.Write("maps/town1.map", "1");
  std::filesystem::create_directories(folder.path() / "adir");
  const std::string root = folder.path().string();
  // report is the text expected after "cannot open"; where it is empty, no such line may be
  // printed.
  struct Case { const char* what; std::function<void(Machine&)> action; int number; std::string report; };
  // The report names the first part of the path that fails. In nodir\town1.map that is the folder,
  // error 76; in maps\nothere.map the folder exists and the file does not, error 53.
  const Case cases[] = {
      {"missing file", [](Machine& mm) { OpenTextFile(mm, "maps\\nothere.map", 1); }, 53,
       root + "/maps/nothere.map: No such file"},
      {"missing directory", [](Machine& mm) { OpenTextFile(mm, "nodir\\town1.map", 1); }, 76,
       root + "/nodir: No such directory"},
      {"a file on the way", [](Machine& mm) { OpenTextFile(mm, "maps\\town1.map\\x", 1); }, 76,
       root + "/maps/town1.map: Not a directory"},
      {"bad name", [](Machine& mm) { OpenTextFile(mm, "maps\\to*n.map", 1); }, 64, ""},
      {"empty name", [](Machine& mm) { OpenTextFile(mm, "   ", 1); }, 64, ""},
      {"a directory", [](Machine& mm) { OpenTextFile(mm, "adir", 1); }, 75, root + "/adir: Is a directory"},
      {"missing block file", [](Machine& mm) { std::array<std::uint8_t, 4> b{}; LoadBlockFile(mm, "x.mdt", b); }, 53,
       root + "/x.mdt: No such file"},
      {"cd to missing", [](Machine& mm) { ChangeDirectory(mm, "tiles"); }, 76, root + "/tiles: No such directory"},
      {"channel not open", [](Machine& mm) { ReadNumber(mm, 1); }, 52, ""},
  };
  for (const Case& c : cases) {
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    fresh.m.files.currentDirectory = folder.path();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fresh.FatalNumber([&] { c.action(fresh.m); }), c.number) << c.what;
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string named = "marrowdeep: cannot open " + c.report + "\n";
    if (c.report.empty()) {
      EXPECT_EQ(err.find("cannot open"), std::string::npos) << c.what << ": " << err;
    } else {
      // Compares only the start of the output, so further lines may follow the report.
      EXPECT_EQ(err.substr(0, named.size()), named) << c.what;
    }
  }
}

TEST_F(FilesTest, ChangeDirectoryIntoAndBack) {
  folder.Write("Tiles/grass.mdt", BlockFile("g"));
  ChangeDirectory(m, "tiles");
  std::array<std::uint8_t, 1> b{};
  LoadBlockFile(m, "GRASS.MDT", b);
  EXPECT_EQ(b[0], 'g');
  ChangeDirectory(m, "..");
  // Asks whether both paths lead to the same folder, so the current directory may be spelled
  // differently after the way back.
  EXPECT_EQ(std::filesystem::equivalent(m.files.currentDirectory, folder.path()), true);
}

TEST_F(FilesTest, BlockFilesThatDoNotFitOrAreShortAreABadFileMode) {
  // One byte more than the destination of 260 holds.
  folder.Write("big.mdt", BlockFile(std::string(261, 'x')));
  // The header announces four bytes of data, but the cut at 9 leaves two of them after the seven
  // of the header.
  folder.Write("short.mdt", BlockFile("abcd").substr(0, 9));
  folder.Write("tiny.mdt", "\xFD\x00");
  for (const char* name : {"big.mdt", "short.mdt", "tiny.mdt"}) {
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    fresh.m.files.currentDirectory = folder.path();
    std::array<std::uint8_t, 260> dest{};
    EXPECT_EQ(fresh.FatalNumber([&] { LoadBlockFile(fresh.m, name, dest); }), 54) << name;
  }
  // A block shorter than its destination fills only its own bytes.
  folder.Write("pal", BlockFile("\x01\x02"));
  std::array<std::uint8_t, 6> dest{};
  LoadBlockFile(m, "pal", dest);
  EXPECT_EQ(dest, (std::array<std::uint8_t, 6>{1, 2, 0, 0, 0, 0}));
}

TEST_F(FilesTest, NumbersReadTheSameWhateverSeparatesThem) {
  const std::vector<int> expected = {2, 3, 1, 0, 3, 64, 10, -1};
  EXPECT_EQ(Numbers("2,3\r\n1,0,3\r\n64,10,-1\r\n", 8), expected);
  EXPECT_EQ(Numbers("2 3 1 0 3 64 10 -1", 8), expected);
  EXPECT_EQ(Numbers("2\r\n3\r\n1\r\n0\r\n3\r\n64\r\n10\r\n-1", 8), expected);
  // Blanks around a comma belong to the separator, and so does a line end after one: "3,\r\n1"
  // gives 3 and 1 with no empty item between them.
  EXPECT_EQ(Numbers("2 , 3,\r\n1,0,3,\n64,10,-1", 8), expected);
}

TEST_F(FilesTest, NumbersRoundToTheNearestInteger) {
  // Halves go to the even neighbour: 2.5 gives 2 and -1.5 gives -2. An item that is no number,
  // such as abc, reads as 0. The last two are the ends of the 16-bit range.
  EXPECT_EQ(Numbers("3.6, 2.5, -1.5, 1e2, +7, abc, 32767, -32768", 8),
            (std::vector<int>{4, 2, -2, 100, 7, 0, 32767, -32768}));
}

// A NUL after the digits ends the number like any other letter.
TEST_F(FilesTest, ANulIsNeverAnExponentLetter) {
  EXPECT_EQ(Numbers(RegressionInput("items/nul-after-digits.txt"), 2), (std::vector<int>{3, 1}));
}

TEST_F(FilesTest, NumberOutOfRangeOverflowsAndReadingPastTheEndFails) {
  for (const auto& [content, number] : {std::pair{"32768", 6}, std::pair{"-40000", 6}, std::pair{"1,2", 62}}) {
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    fresh.m.files.currentDirectory = folder.path();
    folder.Write("n.txt", content);
    EXPECT_EQ(fresh.FatalNumber([&] {
      OpenTextFile(fresh.m, "n.txt", 1);
      // Three reads serve all the cases: 32768 and -40000 overflow at the first with error 6,
      // while "1,2" gives two numbers and fails at the third with 62.
      for (int i = 0; i < 3; ++i) ReadNumber(fresh.m, 1);
    }), number) << content;
  }
}

TEST_F(FilesTest, TextItemsHonourQuotes) {
  // The comma inside the quotes belongs to the item, blanks around an item do not, and a line end
  // separates items like a comma.
  folder.Write("t.txt", "\"a, b\" , plain text ,last\r\n\"x\"");
  OpenTextFile(m, "t.txt", 1);
  EXPECT_EQ(ReadTextItem(m, 1), "a, b");
  EXPECT_EQ(ReadTextItem(m, 1), "plain text");
  EXPECT_EQ(ReadTextItem(m, 1), "last");
  EXPECT_EQ(ReadTextItem(m, 1), "x");
}

TEST_F(FilesTest, BinaryFilesAreCreatedWhenMissingAndReadZerosPastTheEnd) {
  OpenBinaryFile(m, "new.gif", 1);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "new.gif"));
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "new.gif"), 0u);
  // The new file is empty, so all three bytes come from past its end.
  EXPECT_EQ(ReadBinaryText(m, 1, 3), std::string(3, '\0'));
  CloseAllFiles(m);

  folder.Write("b.bin", std::string("GIF\x34\x12\xFE\xFF", 7));
  OpenBinaryFile(m, "B.BIN", 1);
  EXPECT_EQ(ReadBinaryText(m, 1, 3), "GIF");
  // Words are stored low byte first and are signed: 34 12 gives 0x1234, FE FF gives -2, and past
  // the end a word is 0.
  EXPECT_EQ(ReadBinaryWord(m, 1), 0x1234);
  EXPECT_EQ(ReadBinaryWord(m, 1), -2);
  EXPECT_EQ(ReadBinaryWord(m, 1), 0);
}

// Opens `name` the way the services open a file of that kind.
void OpenAs(Machine& mm, FileKind kind, const char* name) {
  // Four bytes are enough for the file at the limit: it is all zeros, so the size in its header is
  // 0.
  std::array<std::uint8_t, 4> block{};
  switch (kind) {
    case FileKind::Block: LoadBlockFile(mm, name, block); break;
    case FileKind::Text: OpenTextFile(mm, name, 1); break;
    case FileKind::Binary: OpenBinaryFile(mm, name, 1); break;
  }
}

// A file's size is checked before it is read: one larger than any file of its
// kind, or one that is no plain file (whose size says nothing), is refused as
// a file that cannot be used; one at its kind's limit is read.
TEST_F(FilesTest, FilesTooLargeForTheirKindOrNoPlainFilesAreRefusedBeforeReading) {
  const auto sized = [&](const char* name, std::uintmax_t size) {
    // Writing an empty file first drops what the case before left, so the whole file reads as
    // zeros.
    folder.Write(name, "");
    std::filesystem::resize_file(folder.path() / name, size);  // sparse: no time or space to make
  };
  // A number of 0 means the file must open. The size is a uintmax_t because 5 GB does not fit in
  // 32 bits.
  struct Case { const char* what; FileKind kind; std::uintmax_t size; int number; };
  const Case cases[] = {
      {"block file at the limit", FileKind::Block, LargestFile(FileKind::Block), 0},
      {"block file past it", FileKind::Block, LargestFile(FileKind::Block) + 1, 75},
      {"5 GB block file", FileKind::Block, std::uintmax_t{5} << 30, 75},
      {"text file at the limit", FileKind::Text, LargestFile(FileKind::Text), 0},
      {"text file past it", FileKind::Text, LargestFile(FileKind::Text) + 1, 75},
      {"binary file at the limit", FileKind::Binary, LargestFile(FileKind::Binary), 0},
      {"binary file past it", FileKind::Binary, LargestFile(FileKind::Binary) + 1, 75},
  };
  for (const Case& c : cases) {
    sized("file", c.size);
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    fresh.m.files.currentDirectory = folder.path();
    // Stays 0 unless the service ends the program. The exception is caught here because some of
    // the cases must succeed.
    int number = 0;
    try {
      OpenAs(fresh.m, c.kind, "file");
    } catch (const ProgramEnd& end) {
      number = end.exitCode;
    }
    EXPECT_EQ(number, c.number) << c.what;
  }
  // An endless device and a pipe without a writer.
  std::filesystem::create_symlink("/dev/zero", folder.path() / "zero");
  ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
  // Reading /dev/zero never comes to an end, and opening a pipe for reading normally blocks until
  // a writer appears, so a check made after opening or reading could hang the test.
  for (const char* name : {"zero", "pipe"}) {
    for (const FileKind kind : {FileKind::Block, FileKind::Text, FileKind::Binary}) {
      TestMachine fresh;
      SetScreenMode(fresh.m, ModeGraphics256);
      fresh.m.files.currentDirectory = folder.path();
      EXPECT_EQ(fresh.FatalNumber([&] { OpenAs(fresh.m, kind, name); }), 75) << name;
    }
  }
}

// A dangling link where a missing binary file would be created is not
// followed out of the folder: the open fails as on a path it cannot use.
TEST_F(FilesTest, AMissingBinaryFileIsNeverCreatedThroughALink) {
  TempFolder outside;
  // Names match without regard to case, so the link must be noticed under either spelling.
  for (const char* name : {"logo.gif", "LOGO.GIF"}) {
    // The target does not exist, so a check that follows the link would call the file missing, and
    // creating it would then write into the other folder.
    std::filesystem::create_symlink(outside.path() / name, folder.path() / name);
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    fresh.m.files.currentDirectory = folder.path();
    EXPECT_EQ(fresh.FatalNumber([&] { OpenBinaryFile(fresh.m, "logo.gif", 1); }), 75) << name;
    EXPECT_TRUE(std::filesystem::is_empty(outside.path())) << name;
    // Removes the link itself, not its target, so the next round meets only its own spelling.
    std::filesystem::remove(folder.path() / name);
  }
}

TEST_F(FilesTest, TheNumberTableRewindsAndRunsOut) {
  m.table.items = "85, 59\r\n3,  -6\r\n";
  EXPECT_EQ(ReadTableNumber(m), 85);
  EXPECT_EQ(ReadTableNumber(m), 59);
  // Goes back to the first number, not to the start of a line, so the two counts are read again
  // before the 3.
  RewindTable(m);
  EXPECT_EQ(ReadTableNumber(m), 85);
  EXPECT_EQ(ReadTableNumber(m), 59);
  EXPECT_EQ(ReadTableNumber(m), 3);
  EXPECT_EQ(ReadTableNumber(m), -6);
  // All four numbers are used up, and one more read is error 4, "Out of DATA".
  EXPECT_EQ(t.FatalNumber([&] { ReadTableNumber(m); }), 4);
}

}  // namespace
