#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "assets/gif_picture.h"
#include "platform/screen.h"
#include "tests/support/regression_input.h"
#include "tests/support/test_game.h"

namespace {

struct GifTest : ::testing::Test {
  TestGame t{false};
  Game& g = t.g;
  std::vector<std::uint8_t> colours = std::vector<std::uint8_t>(768);

  void SetUp() override {
    SetScreenMode(g, ModeGraphics256);
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint8_t>(255 - i / 3);
  }
  // Shows a file of the folder; returns how the program ended, if it did.
  std::optional<ProgramEnd> Show(const std::string& bytes, std::string name = "pic.gif") {
    t.folder.Write(name, bytes);
    try {
      ShowGifPicture(g, name);
    } catch (const ProgramEnd& end) {
      return end;
    }
    return std::nullopt;
  }
  // A picture whose pixel is its row number (low byte) plus the column's low bit.
  static std::vector<std::uint8_t> RowsPicture(int width, int height) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(y);
    return p;
  }
};

TEST_F(GifTest, AFullScreenPictureSetsThePaletteFromItsColours) {
  ASSERT_FALSE(Show(PlainGif(320, 200, RowsPicture(320, 200), colours)));
  EXPECT_EQ(t.Pixel(0, 0), 0);
  EXPECT_EQ(t.Pixel(319, 199), 199);
  EXPECT_EQ(g.screen.palette[0].r, 255 / 4);
  EXPECT_EQ(g.screen.palette[10].g, (255 - 10) / 4);
  EXPECT_EQ(g.screen.palette[255].b, 0);
  EXPECT_TRUE(g.files.channels.empty());
}

TEST_F(GifTest, WidePicturesAreCutAndTallOnesStopAtTheBottom) {
  std::vector<std::uint8_t> wide(330 * 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 330; ++x) wide[static_cast<std::size_t>(y) * 330 + x] = static_cast<std::uint8_t>(x < 320 ? 1 : 2);
  ASSERT_FALSE(Show(PlainGif(330, 10, wide, colours)));
  EXPECT_EQ(t.Pixel(319, 1), 1);
  EXPECT_EQ(t.Pixel(0, 1), 1) << "the next row starts at the left edge, not after the cut";
  EXPECT_EQ(t.Pixel(0, 10), 0) << "the background";
  ASSERT_FALSE(Show(PlainGif(10, 260, RowsPicture(10, 260), colours)));
  EXPECT_EQ(t.Pixel(5, 199), 199);
}

TEST_F(GifTest, InterlacedRowsComeInFourPasses) {
  // The stream's k-th row carries the value k; where each lands tells the order.
  const int top = 10, height = 20;
  ASSERT_FALSE(Show(PlainGif(4, height, RowsPicture(4, height), colours, true, 0, top)));
  const std::vector<int> order = {10, 18, 26, 14, 22, 12, 16, 20, 24, 28, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};
  for (std::size_t k = 0; k < order.size(); ++k) EXPECT_EQ(t.Pixel(0, order[k]), k) << "stream row " << k;
}

TEST_F(GifTest, ATallInterlacedPictureStillDrawsEveryPass) {
  ASSERT_FALSE(Show(PlainGif(4, 240, RowsPicture(4, 240), colours, true)));
  // Pass 1 has 30 rows (0, 8, .., 232): rows 0..199 of the screen get all passes.
  EXPECT_EQ(t.Pixel(0, 0), 0);
  EXPECT_EQ(t.Pixel(0, 4), 30) << "pass 2 begins after the 30 rows of pass 1";
  EXPECT_EQ(t.Pixel(0, 1), 30 + 30 + 60) << "pass 4 begins after passes 1 to 3";
  EXPECT_EQ(t.Pixel(0, 199), 30 + 30 + 60 + 99);
}

TEST_F(GifTest, ShortInterlacedPicturesSkipPassesThatStartBelowThem) {
  ASSERT_FALSE(Show(PlainGif(2, 2, {7, 7, 9, 9}, colours, true)));
  EXPECT_EQ(t.Pixel(0, 0), 7);
  EXPECT_EQ(t.Pixel(0, 1), 9) << "passes 2 and 3 start below a 2-row picture";
  EXPECT_EQ(t.Pixel(0, 2), 0);
}

TEST_F(GifTest, TheFourRefusalsPrintTheirMessageAndEndTheProgram) {
  std::string good = PlainGif(2, 2, {1, 2, 3, 4}, colours);
  std::string ninety = good;
  ninety.replace(0, 6, "GIF89a");
  std::string reserved = good;
  reserved[12] = 1;
  std::string unknown = good;
  unknown.insert(13 + 768, "\x07");
  std::string local = good;
  local[13 + 768 + 9] = static_cast<char>(0x80);
  struct Case { std::string bytes; const char* message; };
  for (const Case& c : {Case{ninety, "Not a GIF87a file."}, Case{reserved, "Bad screen descriptor."},
                        Case{unknown, "Unknown extension type."}, Case{local, "Can't handle local colormaps."},
                        Case{"", "Not a GIF87a file."}}) {
    TestGame fresh{false};
    SetScreenMode(fresh.g, ModeGraphics256);
    fresh.folder.Write("pic.gif", c.bytes);
    std::string name = "pic.gif";
    const ProgramEnd end = RunToEnd([&] { ShowGifPicture(fresh.g, name); });
    EXPECT_EQ(end.reason, EndReason::Normal) << c.message;
    EXPECT_EQ(fresh.TextRow(1), c.message);
  }
}

TEST_F(GifTest, AMinimumCodeSizeOfZeroStillDecodes) {
  // Two colours, background 1; the data codes clear, 0, 0 in one bit each and
  // then the end code (2) in two bits: 1,0,0,0,1 from the lowest bit up.
  std::string gif("GIF87a\x02\x00\x01\x00\x80\x01\x00", 13);
  gif += std::string("\x00\x00\x00\xFC\xFC\xFC", 6);
  gif += std::string(",\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
  gif += std::string("\x00\x01\x11\x00;", 5);
  ASSERT_FALSE(Show(gif));
  EXPECT_EQ(t.Pixel(0, 0), 0);
  EXPECT_EQ(t.Pixel(1, 0), 0);
  EXPECT_EQ(t.Pixel(2, 0), 1) << "the background around the picture";
}

TEST_F(GifTest, ExtensionBlocksAreSkipped) {
  std::string gif = PlainGif(2, 1, {5, 6}, colours);
  gif.insert(13 + 768, std::string("!\xFE\x03" "abc" "\x00", 7));
  ASSERT_FALSE(Show(gif));
  EXPECT_EQ(t.Pixel(1, 0), 6);
}

TEST_F(GifTest, AMissingPictureIsCreatedEmptyAndFailsTheSignature) {
  std::string name = "images\\logo.gif";
  std::filesystem::create_directories(t.folder.path() / "images");
  const ProgramEnd end = RunToEnd([&] { ShowGifPicture(g, name); });
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(t.TextRow(1), "Not a GIF87a file.");
  EXPECT_TRUE(std::filesystem::exists(t.folder.path() / "images" / "logo.gif"));
  TestGame noFolder{false};
  SetScreenMode(noFolder.g, ModeGraphics256);
  std::string other = "images\\logo.gif";
  EXPECT_EQ(RunToEnd([&] { ShowGifPicture(noFolder.g, other); }).exitCode, 76);
}

TEST_F(GifTest, ANameWithoutADotGetsGif) {
  t.folder.Write("title.gif", PlainGif(1, 1, {3}, colours));
  std::string name = "title";
  ShowGifPicture(g, name);
  EXPECT_EQ(name, "title.gif");
  EXPECT_EQ(t.Pixel(0, 0), 3);
}

// The top left 4x3 pixels, row by row.
std::vector<int> Corner(const TestGame& t) {
  std::vector<int> pixels;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) pixels.push_back(t.Pixel(x, y));
  return pixels;
}

// Decoding ends with the picture's last row: data beyond it is not read (here
// it runs out without an end code), and a picture without columns or rows
// draws nothing at all.
TEST_F(GifTest, DecodingEndsWithThePicture) {
  const std::vector<int> background(12, 0);
  const std::vector<int> twoByTwo = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
  for (const auto& [file, corner] : {std::pair{"width-zero.gif", background}, std::pair{"width-negative.gif", background},
                                     std::pair{"height-zero-unended.gif", background},
                                     std::pair{"rows-past-the-picture.gif", twoByTwo},
                                     std::pair{"interlaced-past-fourth-pass.gif", twoByTwo}}) {
    TestGame fresh{false};
    SetScreenMode(fresh.g, ModeGraphics256);
    fresh.folder.Write("pic.gif", RegressionInput(std::string("gif/") + file));
    std::string name = "pic.gif";
    try {
      ShowGifPicture(fresh.g, name);
    } catch (const ProgramEnd& end) {
      ADD_FAILURE() << file << " ended the program with " << end.exitCode;
    }
    EXPECT_EQ(Corner(fresh), corner) << file;
  }
}

// Raw 9-bit codes after the header of a 4x1 picture.
std::string WithCodes(const std::vector<int>& codes, bool endBlock = true) {
  std::string gif = PlainGif(4, 1, {0, 0, 0, 0}, std::vector<std::uint8_t>(768));
  gif.resize(13 + 768 + 10 + 1);  // up to the minimum code size
  std::string data;
  std::uint32_t work = 0;
  int bits = 0;
  for (int code : codes) {
    work |= static_cast<std::uint32_t>(code) << bits;
    for (bits += 9; bits >= 8; bits -= 8, work >>= 8) data += static_cast<char>(work & 0xFF);
  }
  if (bits) data += static_cast<char>(work);
  gif += static_cast<char>(data.size()) + data;
  if (endBlock) gif += std::string("\0;", 2);
  return gif;
}

// Right after a clear the table holds only single pixels: the end code ends
// the picture, and a code not yet in the table (left from before the clear,
// or the next free one) stops decoding quietly.
TEST_F(GifTest, AfterAClearOnlyAPixelCodeDraws) {
  for (const auto& [file, row] : {std::pair{"clear-then-end.gif", std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}},
                                  std::pair{"clear-then-stale-code.gif", std::vector<int>{5, 6, 5, 6, 0, 0, 0, 0}},
                                  std::pair{"clear-then-next-code.gif", std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}}}) {
    ASSERT_FALSE(Show(RegressionInput(std::string("gif/") + file))) << file;
    std::vector<int> drawn;
    for (int x = 0; x < 8; ++x) drawn.push_back(t.Pixel(x, 0));
    EXPECT_EQ(drawn, row) << file;
  }
}

TEST_F(GifTest, AClearAfterAClearIsNotAPixel) {
  ASSERT_FALSE(Show(WithCodes({256, 256, 9, 8, 257})));
  EXPECT_EQ(t.Pixel(0, 0), 9);
  EXPECT_EQ(t.Pixel(1, 0), 8);
}

TEST_F(GifTest, ACodeBeyondTheTableStopsQuietly) {
  ASSERT_FALSE(Show(WithCodes({256, 9, 300, 8, 257})));
  EXPECT_EQ(t.Pixel(0, 0), 9);
  EXPECT_EQ(t.Pixel(1, 0), 0) << "nothing after the bad code";
}

TEST_F(GifTest, DataThatRunsOutBeforeTheEndCodeIsAnIllegalCall) {
  const auto end = Show(WithCodes({256, 9, 9}));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitCode, 5);
  const auto truncated = Show(WithCodes({256, 9}, false));
  ASSERT_TRUE(truncated);
  EXPECT_EQ(truncated->exitCode, 5) << "past the end of the file";
}

// The GIF file with its image moved to (left, top).
std::string PlacedAt(std::string gif, int left, int top) {
  std::size_t at = 13;
  if (static_cast<std::uint8_t>(gif[10]) & 0x80) at += 3u << ((gif[10] & 7) + 1);
  while (gif[at] == '!') {  // extension blocks: label, then sub-blocks up to size 0
    for (at += 2; gif[at] != 0; at += 1 + static_cast<std::uint8_t>(gif[at])) {
    }
    ++at;
  }
  for (const int value : {left, top}) {
    gif[++at] = static_cast<char>(value & 0xFF);
    gif[++at] = static_cast<char>((value >> 8) & 0xFF);
  }
  return gif;
}

// Pictures coded by an independent encoder (ImageMagick), if it is installed.
TEST_F(GifTest, PicturesFromAnotherEncoderDecodeExactly) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  for (const auto& [width, height, interlace] : {std::tuple{320, 200, false}, std::tuple{320, 200, true},
                                                 std::tuple{400, 260, false}, std::tuple{400, 260, true},
                                                 std::tuple{97, 233, true}}) {
    // A grey picture with enough variety to make real LZW strings.
    std::string pgm = "P5 " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const auto v = static_cast<std::uint8_t>(((x / 7) * 31 + (y / 5) * 17 + (x * y % 11)) % 128 * 2);
        pgm += static_cast<char>(v);
      }
    const auto in = t.folder.Write("in.pgm", pgm);
    const auto out = t.folder.path() / "out.gif";
    const std::string command = "convert " + in.string() + (interlace ? " -interlace GIF" : " -interlace none") +
                                " GIF87:" + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.substr(0, 6), "GIF87a");
    // ImageMagick's own reading of its file is the reference picture.
    const auto reference = t.folder.path() / "reference.rgb";
    ASSERT_EQ(std::system(("convert " + out.string() + " rgb:" + reference.string()).c_str()), 0);
    std::ifstream rgbFile(reference, std::ios::binary);
    const std::string rgb((std::istreambuf_iterator<char>(rgbFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width) * height * 3);
    // Placed at the top left and shifted across the screen's edges, so that
    // strings of the data run partly and wholly off the screen.
    for (const auto& [left, top] : {std::pair{0, 0}, std::pair{-41, -23}, std::pair{37, 11}}) {
      ASSERT_FALSE(Show(PlacedAt(bytes, left, top), "out.gif"));
      int mismatches = 0;
      for (int y = std::max(top, 0); y < std::min(top + height, 200); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, 320); ++x) {
          const PaletteEntry e = g.screen.palette[t.Pixel(x, y)];
          const std::size_t at = (static_cast<std::size_t>(y - top) * width + (x - left)) * 3;
          mismatches += e.r != static_cast<std::uint8_t>(rgb[at]) / 4 || e.g != static_cast<std::uint8_t>(rgb[at + 1]) / 4 ||
                        e.b != static_cast<std::uint8_t>(rgb[at + 2]) / 4;
        }
      EXPECT_EQ(mismatches, 0) << width << "x" << height << (interlace ? " interlaced" : "") << " at " << left << ","
                               << top;
    }
  }
}

}  // namespace
