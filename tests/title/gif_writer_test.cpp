// The GIF87a writer: its LZW coder against an independent reader and
// ImageMagick, and the layout of the file around the image data.
#include "tools/title/gif_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/title/gif_reader.h"

namespace {

using title::IndexedPicture;

// A small deterministic generator, so a failing case can be replayed.
struct Lcg {
  std::uint32_t state;
  std::uint32_t Next() {
    // Unsigned arithmetic wraps modulo 2^32, which is well defined and is the modulus this kind of
    // generator counts on.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly (the lowest just alternates), so the bottom
    // eight are dropped and callers mask what they need from the 24 left.
    return state >> 8;
  }
};

// 256 different colours.
std::vector<title::Rgb> DistinctPalette() {
  std::vector<title::Rgb> p;
  for (int i = 0; i < 256; ++i) {
    // Red equals the index, so no two entries can be equal whatever green and blue hold. Entry 7
    // is (7, 248, 3), as 7 * 37 = 259 and 259 & 0xFF = 3.
    p.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                 static_cast<std::uint8_t>((i * 37) & 0xFF)});
  }
  return p;
}

// Calls pixel once per position, row by row from the left. Noise relies on that fixed order,
// because its callback draws a new number on each call. Results must lie in 0..255, since the cast
// keeps only the low byte.
IndexedPicture MakePicture(int width, int height, const std::function<int(int, int)>& pixel) {
  IndexedPicture p;
  p.width = width;
  p.height = height;
  p.palette = DistinctPalette();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.pixels.push_back(static_cast<std::uint8_t>(pixel(x, y)));
  }
  return p;
}

IndexedPicture Flat() { return MakePicture(320, 200, [](int, int) { return 7; }); }
IndexedPicture Noise() {
  // A lambda's call operator is const, so a generator captured by value could not advance; the
  // shared pointer lets it. Each call starts again from the same seed, so every Noise() picture is
  // the same.
  auto rng = std::make_shared<Lcg>(Lcg{12345});
  return MakePicture(320, 200, [rng](int, int) { return static_cast<int>(rng->Next() & 0xFF); });
}
// Row 0 alone reaches all 256 entries: with y = 0 the value is x & 0xFF, and x runs past 255.
IndexedPicture AllColours() {
  // Diagonal bands through every entry, with runs of different lengths.
  return MakePicture(320, 200, [](int x, int y) { return (x + 3 * y + (x * y) / 97) & 0xFF; });
}

struct PictureCase {
  const char* name;
  IndexedPicture (*make)();
};

const PictureCase kPictures[] = {
    {"Flat", Flat},
    {"Noise", Noise},
    {"AllColours", AllColours},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class GifRoundTrip : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GifRoundTrip, IndependentReaderGetsThePixelsBack) {
  const IndexedPicture picture = GetParam().make();
  const gif_test::GifFile g = gif_test::ReadGif(title::EncodeGif87a(picture));
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.lzw.pixels, picture.pixels);
  EXPECT_TRUE(g.trailerLast);
  EXPECT_FALSE(g.lzw.bytesAfterEnd);
  EXPECT_FALSE(g.lzw.nonZeroPadding);
  // The coder clears the table as soon as it is full instead of going on
  // with a frozen table.
  EXPECT_EQ(g.lzw.codesWhileFull, 0);
  // GIF codes are at most 12 bits wide, which limits the table to 4096 codes.
  EXPECT_LE(g.lzw.widestCode, 12);
}

TEST_P(GifRoundTrip, ImageMagickReadsTheSameColours) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick convert is not installed";
  const IndexedPicture picture = GetParam().make();
  // Stays in scope until after pclose, so its destructor cannot run while convert is still reading
  // the file.
  TempFolder folder;
  const auto bytes = title::EncodeGif87a(picture);
  const auto file = folder.Write("p.gif", std::string(bytes.begin(), bytes.end()));
  const std::string command = "convert " + file.string() + " -depth 8 rgb:- 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::uint8_t> rgb;
  // c must be an int: a 0xFF byte has to stay distinct from EOF. The loop drains the pipe before
  // pclose, or convert could block on a full pipe or die writing to a closed one.
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) rgb.push_back(static_cast<std::uint8_t>(c));
  ASSERT_EQ(pclose(pipe), 0);
  std::vector<std::uint8_t> expected;
  for (std::uint8_t p : picture.pixels) {
    expected.insert(expected.end(), {picture.palette[p].r, picture.palette[p].g, picture.palette[p].b});
  }
  // Colours are compared rather than indices, because raw RGB output carries no palette: three
  // bytes for each of 64,000 pixels, 192,000 in all.
  EXPECT_EQ(rgb, expected);
}

// The last argument turns each case name into part of the test name, so names in kPictures must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, GifRoundTrip, ::testing::ValuesIn(kPictures),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GifWriter, NoiseFillsTheTableAndClearsItAgain) {
  const gif_test::GifFile g = gif_test::ReadGif(title::EncodeGif87a(Noise()));
  ASSERT_EQ(g.error, "");
  // 64,000 random bytes make about 60,000 codes, some 3,838 per table.
  EXPECT_GT(g.lzw.clearCodes, 10);
  EXPECT_EQ(g.lzw.widestCode, 12);
}

TEST(GifWriter, FlatPictureCompressesWell) {
  const auto bytes = title::EncodeGif87a(Flat());
  const gif_test::GifFile g = gif_test::ReadGif(bytes);
  ASSERT_EQ(g.error, "");
  // The one clear code is the one that opens the stream: some 360 codes come nowhere near filling
  // the 3,838 free places.
  EXPECT_EQ(g.lzw.clearCodes, 1);
  // Runs grow by one pixel per code: about 360 codes for 64,000 pixels.
  EXPECT_LT(bytes.size(), 768u + 1000u);
}

TEST(GifWriter, AllColoursSurviveWithTheirTableEntries) {
  const IndexedPicture picture = AllColours();
  std::vector<bool> used(256, false);
  for (std::uint8_t p : picture.pixels) used[p] = true;
  // Checks the test's own picture first: an entry that no pixel uses would not be put to the test
  // below.
  ASSERT_EQ(std::count(used.begin(), used.end(), true), 256);
  const gif_test::GifFile g = gif_test::ReadGif(title::EncodeGif87a(picture));
  ASSERT_EQ(g.error, "");
  ASSERT_EQ(g.globalTable.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    // The parentheses keep the preprocessor from splitting the macro argument at the commas inside
    // the braces.
    EXPECT_EQ(g.globalTable[i], (gif_test::Rgb{picture.palette[i].r, picture.palette[i].g, picture.palette[i].b}))
        << "entry " << i;
  }
  EXPECT_EQ(g.lzw.pixels, picture.pixels);
}

// Every stream length near the points where the codes widen: the end code
// (and the code before it) must be sent at the width the reader has reached.
TEST(LzwCompress, EveryLengthDecodes) {
  struct Alphabet {
    int minCodeSize;
    int maxLength;
  };
  for (const Alphabet a : {Alphabet{2, 700}, Alphabet{4, 1200}, Alphabet{8, 2400}}) {
    Lcg rng{static_cast<std::uint32_t>(a.minCodeSize)};
    std::vector<std::uint8_t> pixels;
    // Compresses the whole prefix again after each added pixel, so the end code falls at every
    // possible position relative to a change of width.
    for (int n = 1; n <= a.maxLength; ++n) {
      pixels.push_back(static_cast<std::uint8_t>(rng.Next() & ((1u << a.minCodeSize) - 1)));
      const gif_test::LzwResult r = gif_test::DecodeLzw(title::LzwCompress(pixels, a.minCodeSize), a.minCodeSize);
      // ASSERT stops at the first failure, so the message names the shortest length that breaks
      // for this alphabet.
      ASSERT_EQ(r.error, "") << "min code size " << a.minCodeSize << ", " << n << " pixels";
      ASSERT_EQ(r.pixels, pixels) << "min code size " << a.minCodeSize << ", " << n << " pixels";
      ASSERT_FALSE(r.bytesAfterEnd);
    }
  }
}

TEST(LzwCompress, RepeatsOfTheNewestStringDecode) {
  // aaaa... and abababab... make the reader meet codes it is still defining.
  for (const std::vector<std::uint8_t>& unit : {std::vector<std::uint8_t>{5}, std::vector<std::uint8_t>{1, 2},
                                                std::vector<std::uint8_t>{3, 3, 4}}) {
    // For 5 5 5 the coder sends 5, defines 258 as "5 5" and sends 258 at once. The reader has not
    // defined 258 yet and must build it from the previous string plus that string's first pixel.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 9000; ++i) pixels.insert(pixels.end(), unit.begin(), unit.end());
    const gif_test::LzwResult r = gif_test::DecodeLzw(title::LzwCompress(pixels, 8), 8);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.pixels, pixels);
  }
}

TEST(LzwCompress, EmptyStreamIsClearThenEnd) {
  // The 18 bits make 0x20300, sent low byte first; the last byte holds two code bits and six zero
  // bits of padding.
  const auto bytes = title::LzwCompress({}, 8);
  // 256 and 257 in 9 bits each, low bits first: 0x100 | 0x101 << 9.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0x03, 0x02}));
}

TEST(LzwCompress, RefusesPixelsOutsideTheAlphabet) {
  // Two bits allow pixels 0..3; 4 is already the clear code of that alphabet.
  EXPECT_THROW(title::LzwCompress({0, 4}, 2), std::invalid_argument);
  EXPECT_THROW(title::LzwCompress({0}, 9), std::invalid_argument);
}

TEST(GifWriter, HeaderAndLayout) {
  IndexedPicture picture = AllColours();
  picture.background = 42;
  const std::vector<std::uint8_t> b = title::EncodeGif87a(picture);
  // Six signature bytes and seven of screen descriptor, 256 * 3 of colour table, then ten of image
  // descriptor and the code size byte. The check also keeps every fixed index below inside the
  // vector.
  ASSERT_GT(b.size(), 13u + 768u + 11u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF87a");
  // Sizes are stored low byte first: 320 is 0x40 followed by 0x01, and 64 + 256 = 320. The shift
  // binds tighter than the bitwise or.
  EXPECT_EQ(b[6] | b[7] << 8, 320);
  EXPECT_EQ(b[8] | b[9] << 8, 200);
  EXPECT_EQ(b[10] & 0x80, 0x80) << "global colour table flag";
  // The field holds n for a table of 2^(n+1) entries, so 7 means 256.
  EXPECT_EQ(b[10] & 0x07, 7) << "table size code for 256 entries";
  EXPECT_EQ(b[11], 42) << "background colour";
  EXPECT_EQ(b[12], 0) << "reserved byte";
  const std::size_t image = 13 + 768;
  EXPECT_EQ(b[image], ',') << "an image descriptor right after the table: no extension blocks";
  EXPECT_EQ(b[image + 1] | b[image + 2] << 8, 0);
  EXPECT_EQ(b[image + 3] | b[image + 4] << 8, 0);
  EXPECT_EQ(b[image + 5] | b[image + 6] << 8, 320);
  EXPECT_EQ(b[image + 7] | b[image + 8] << 8, 200);
  EXPECT_EQ(b[image + 9] & 0x80, 0) << "local colour table";
  EXPECT_EQ(b[image + 9] & 0x40, 0) << "interlace";
  EXPECT_EQ(b[image + 10], 8) << "minimum code size";

  const gif_test::GifFile g = gif_test::ReadGif(b);
  ASSERT_EQ(g.error, "");
  EXPECT_EQ(g.extensions, 0);
  // Without this an empty list would pass the loop below unnoticed.
  ASSERT_FALSE(g.subBlockSizes.empty());
  for (std::size_t i = 0; i < g.subBlockSizes.size(); ++i) {
    EXPECT_LE(g.subBlockSizes[i], 255);
    if (i + 1 < g.subBlockSizes.size()) {
      EXPECT_EQ(g.subBlockSizes[i], 255) << "only the last sub-block is short";
    }
  }
  EXPECT_TRUE(g.trailerLast);
}

TEST(GifWriter, ShortPaletteIsPaddedWithBlack) {
  IndexedPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels = {0, 1, 1, 0, 1, 0};
  picture.palette = {{10, 20, 30}, {200, 100, 50}};
  const gif_test::GifFile g = gif_test::ReadGif(title::EncodeGif87a(picture));
  ASSERT_EQ(g.error, "");
  ASSERT_EQ(g.globalTable.size(), 256u);
  EXPECT_EQ(g.globalTable[0], (gif_test::Rgb{10, 20, 30}));
  EXPECT_EQ(g.globalTable[1], (gif_test::Rgb{200, 100, 50}));
  for (int i = 2; i < 256; ++i) EXPECT_EQ(g.globalTable[i], gif_test::Rgb{}) << "entry " << i;
  EXPECT_EQ(g.screenWidth, 3);
  EXPECT_EQ(g.height, 2);
  EXPECT_EQ(g.lzw.pixels, picture.pixels);
}

TEST(GifWriter, RefusesInconsistentPictures) {
  IndexedPicture wrongCount;
  wrongCount.width = 4;
  wrongCount.height = 4;
  // One pixel short of the 4 * 4 = 16 that the size calls for.
  wrongCount.pixels.assign(15, 0);
  EXPECT_THROW(title::EncodeGif87a(wrongCount), std::invalid_argument);
  IndexedPicture tooManyColours = Flat();
  // One entry more than a pixel byte can address.
  tooManyColours.palette.resize(257);
  EXPECT_THROW(title::EncodeGif87a(tooManyColours), std::invalid_argument);
}

}  // namespace
