// The files the build shipped into the game folder: formats and sizes of the
// palette, the 108 images, the font, the title picture and the map files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assets/image_list.h"
#include "platform/files.h"
#include "tools/content/image_catalogue.h"
#include "tools/content/map_source.h"
#include "tools/content/number_items.h"
#include "tools/content/shipped_content.h"
#include "tools/content/shipped_formats.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = GAME_DIR;

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The readers refuse a file beyond its kind's limit: the shipped ones stay
// far below it.
TEST(ShippedFiles, AreFarBelowTheLimitOfTheirKind) {
  std::vector<std::pair<fs::path, FileKind>> files = {{kGame / "zq.pal", FileKind::Block},
                                                      {kGame / "font.dat", FileKind::Text},
                                                      {kGame / "images" / "logo.gif", FileKind::Binary}};
  for (const auto& [folder, kind] : {std::pair{"tiles", FileKind::Block}, std::pair{"maps", FileKind::Text}}) {
    for (const auto& entry : fs::directory_iterator(kGame / folder)) files.emplace_back(entry.path(), kind);
  }
  ASSERT_GT(files.size(), 100u);
  for (const auto& [file, kind] : files) EXPECT_LE(fs::file_size(file) * 64, LargestFile(kind)) << file;
}

TEST(ShippedPalette, IsABlockFileOf256Entries) {
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(kGame / "zq.pal", bytes));
  ASSERT_EQ(bytes.size(), kBlockHeaderSize + kPaletteBlockSize);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 253);
  EXPECT_EQ(bytes.substr(5, 2), std::string("\x00\x06", 2));  // 1536
  std::array<PaletteColour, 256> colours{};
  std::string error;
  EXPECT_TRUE(LoadShippedPalette(kGame, colours, error)) << error;
}

int Brightness(const PaletteColour& c) { return 2 * c.r + 3 * c.g + c.b; }

TEST(ShippedPalette, KeepsTheTextColoursAndTheColoursScreensUseByNumber) {
  std::array<PaletteColour, 256> p{};
  std::string error;
  ASSERT_TRUE(LoadShippedPalette(kGame, p, error)) << error;
  const int standard[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                               {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                               {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p[i].r, standard[i][0]) << "entry " << i;
    EXPECT_EQ(p[i].g, standard[i][1]) << "entry " << i;
    EXPECT_EQ(p[i].b, standard[i][2]) << "entry " << i;
  }
  // The death message in 16 must stand out from the red curtain (4).
  EXPECT_GT(Brightness(p[16]), Brightness(p[4]) + 150);
  // The title menu: 239 the chosen entry, then 235, 233, 231 ever dimmer.
  EXPECT_GT(Brightness(p[239]), Brightness(p[235]));
  EXPECT_GT(Brightness(p[235]), Brightness(p[233]));
  EXPECT_GT(Brightness(p[233]), Brightness(p[231]));
  EXPECT_GT(Brightness(p[231]), 0);
  // The minimap title is drawn on black.
  EXPECT_GT(Brightness(p[234]), 200);
}

TEST(ShippedImages, AreBlockFilesOfPicturesThatFitTheirArrays) {
  std::vector<std::string> missing;
  for (const ImageFile& f : ImageFiles()) {
    const std::string file(f.file);
    std::string bytes;
    if (!ReadWholeFile(kGame / "tiles" / file, bytes)) {
      missing.push_back(file);
      continue;
    }
    Bytes block;
    Picture picture;
    std::string error;
    ASSERT_TRUE(ReadBlockFile(AsBytes(bytes), block, error)) << file << ": " << error;
    ASSERT_TRUE(ReadPutImage(block, picture, error)) << file << ": " << error;
    EXPECT_EQ(bytes.substr(1, 4), std::string("\x00\xA0\x00\x00", 4)) << file;
    EXPECT_LE(block.size(), 2 * f.words) << file << " does not fit its array";
    EXPECT_EQ(SizeFault(*FindImageSlot(ImageName(f)), picture.width, picture.height), "") << file;
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " image files missing: " << Join(missing);
}

TEST(ShippedImages, MasksShowTheGroundExactlyWhereTheirSpriteIsClear) {
  std::vector<std::string> problems, missing;
  const auto images = LoadShippedImages(kGame, problems);
  EXPECT_TRUE(problems.empty()) << Join(problems);
  int pairs = 0;
  for (const ImageFile& f : ImageFiles()) {
    const std::string mask(ImageName(f));
    if (!IsMaskName(mask)) continue;
    const std::string sprite = mask.substr(0, mask.size() - 1);
    if (!images.count(mask) || !images.count(sprite)) {
      missing.push_back(mask);
      continue;
    }
    ++pairs;
    const Picture& m = images.at(mask);
    const Picture& s = images.at(sprite);
    ASSERT_EQ(m.pixels.size(), s.pixels.size());
    int background = 0;
    for (std::size_t i = 0; i < m.pixels.size(); ++i) {
      ASSERT_TRUE(m.pixels[i] == 0 || m.pixels[i] == 255) << mask << " pixel " << i;
      if (m.pixels[i] == 255) {
        ++background;
        EXPECT_EQ(s.pixels[i], 0) << sprite << " pixel " << i << " would be ORed over the ground";
      }
    }
    // A hero that hides the whole cell or none of it is not a sprite.
    EXPECT_GT(background, 40) << mask;
    EXPECT_LT(background, 230) << mask;
  }
  EXPECT_TRUE(missing.empty()) << "masks or sprites missing: " << Join(missing);
}

// A message box is blacked out by a fill that stops at pixels of colour 0, so
// a tile with such pixels would leave parts of itself showing inside a box
// drawn over it. The hero's sprites and masks, the item pictures (drawn on
// black boxes) and the two spell pictures are not view tiles.
TEST(ShippedImages, ViewTilesHoldNoPixelOfColourZero) {
  std::vector<std::string> problems;
  const auto images = LoadShippedImages(kGame, problems);
  EXPECT_TRUE(problems.empty()) << Join(problems);
  for (const ImageFile& f : ImageFiles()) {
    const std::string name(ImageName(f));
    const bool item = f.words != 130 || name == "yellow";
    if (item || name.starts_with("guy") || !images.count(name)) continue;
    const auto& pixels = images.at(name).pixels;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 0) << name;
  }
}

TEST(ShippedFont, Holds6048DotsOfZeroOrOneInCrLfLines) {
  std::string text, error;
  ASSERT_TRUE(ReadWholeFile(kGame / "font.dat", text));
  NumberItems items;
  ASSERT_TRUE(ReadNumberItems(text, items, error)) << error;
  EXPECT_TRUE(items.crlfLineEnds);
  ASSERT_EQ(items.numbers.size(), 6048u);
  EXPECT_TRUE(std::all_of(items.numbers.begin(), items.numbers.end(), [](int v) { return v == 0 || v == 1; }));
  // Every printable character but the blank has dots; the blank has none.
  for (int code = 32; code <= 126; ++code) {
    const auto first = items.numbers.begin() + (code - 1) * 48;
    const int dots = static_cast<int>(std::count(first, first + 48, 1));
    if (code == 32) {
      EXPECT_EQ(dots, 0);
    } else {
      EXPECT_GT(dots, 0) << "character " << code;
    }
    // The sixth column stays blank so neighbours do not touch (the block
    // drawing characters aside, there are none in 32..126).
    for (int row = 0; row < 8; ++row) EXPECT_EQ(first[row * 6 + 5], 0) << "character " << code << " row " << row + 1;
  }
}

TEST(ShippedTitlePicture, IsAGif87aOfOneImageWithAGlobalTable) {
  std::string gif;
  ASSERT_TRUE(ReadWholeFile(kGame / "images" / "logo.gif", gif)) << "images/logo.gif is missing";
  ASSERT_GE(gif.size(), 13u + 3u * 2u + 10u);
  EXPECT_EQ(gif.substr(0, 6), "GIF87a");
  const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(gif[i])); };
  const unsigned width = byte(6) | byte(7) << 8, height = byte(8) | byte(9) << 8;
  EXPECT_GE(width, 1u);
  EXPECT_LE(width, 320u);
  EXPECT_GE(height, 1u);
  EXPECT_LE(height, 200u);
  ASSERT_TRUE(byte(10) & 0x80) << "no global colour table";
  const std::size_t tableSize = 3u << ((byte(10) & 7) + 1);
  std::size_t at = 13 + tableSize;
  ASSERT_LT(at + 10, gif.size());
  ASSERT_EQ(gif[at], ',') << "the image descriptor must follow the global table";
  EXPECT_FALSE(byte(at + 9) & 0x80) << "the image has a local colour table";
  // Skip the LZW data sub-blocks; then only the trailer may follow.
  at += 10 + 1;
  while (at < gif.size() && byte(at) != 0) at += byte(at) + 1;
  ASSERT_LT(at + 1, gif.size() + 1);
  EXPECT_EQ(gif.substr(at + 1), ";") << "one image and the trailer";
}

TEST(ShippedMaps, AreCrLfNumberFilesOfCountsThenTiles) {
  std::vector<std::string> missing;
  for (const std::string& name : KnownMapNames()) {
    const std::string file = name + ".map";
    std::string text, error;
    if (!ReadWholeFile(kGame / "maps" / file, text)) {
      missing.push_back(file);
      continue;
    }
    NumberItems items;
    ASSERT_TRUE(ReadNumberItems(text, items, error)) << file << ": " << error;
    EXPECT_TRUE(items.crlfLineEnds) << file;
    ASSERT_GE(items.numbers.size(), 2u) << file;
    const int rows = items.numbers[0], columns = items.numbers[1];
    EXPECT_GE(rows, 1) << file;
    EXPECT_LE(rows, 85) << file;
    EXPECT_GE(columns, 1) << file;
    EXPECT_LE(columns, 85) << file;
    EXPECT_EQ(items.numbers.size(), 2u + static_cast<std::size_t>(rows * columns)) << file;
    for (std::size_t k = 2; k < items.numbers.size(); ++k) {
      EXPECT_GE(items.numbers[k], -9) << file;
      EXPECT_LE(items.numbers[k], 99) << file;
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " map files missing: " << Join(missing);
}

}  // namespace
