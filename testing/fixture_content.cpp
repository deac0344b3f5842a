/*
 * Makes the font, palette, image, map and GIF files from short formulas, so a test can work out an
 * expected value from an index alone. The builders return a file's bytes as a string, and
 * WriteFixtureContent hands these to WriteFile, which makes the folders on the way. Images and the
 * palette share the header that BlockFileOf puts in front.
 */
#include "testing/fixture_content.h"

#include <fstream>

#include "assets/image_list.h"

namespace {

// Binary mode leaves the \r\n of the text builders as it is, and the temporary stream closes at
// the end of its statement.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// The last word of the seven-byte header counts the data alone, low byte first, so data must stay
// below 65536 bytes; the palette's 256 * 3 words give 1536.
std::string BlockFileOf(const std::string& data) {
  std::string file(1, static_cast<char>(253));
  PutWord(file, 0xA000);
  PutWord(file, 0);
  PutWord(file, static_cast<int>(data.size()));
  return file + data;
}

bool IsMask(std::string_view name) { return name.starts_with("guy") && name.ends_with("m"); }
bool IsSprite(std::string_view name) { return name.starts_with("guy") && !name.ends_with("m"); }

std::string FixtureImage(int index) {
  const ImageFile& f = ImageFiles()[static_cast<std::size_t>(index)];
  const std::string_view name = ImageName(f);
  // Items get 12x13 (156 pixels), spells 20x10, everything else is a tile.
  const int width = f.words == kItemWords ? 12 : f.words == kSpellWords ? 20 : kTilePixels;
  const int height = f.words == kItemWords ? 13 : f.words == kSpellWords ? 10 : kTilePixels;
  std::string data;
  // The width is stored in bits at eight a pixel, the height in rows: a 12x13 item starts with 96
  // and 13, and 156 bytes follow.
  PutWord(data, width * 8);
  PutWord(data, height);
  const auto colour = static_cast<char>(FixtureImageColour(index));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool centre = x >= 4 && x < 12 && y >= 4 && y < 12;
      if (IsMask(name)) {
        data += centre ? '\0' : '\xFF';
      } else if (IsSprite(name)) {
        data += centre ? colour : '\0';
      } else {
        data += colour;
      }
    }
  }
  return BlockFileOf(data);
}

}  // namespace

int FixtureImageColour(int loadIndex) { return loadIndex + 1; }

std::string PlainGif(int width, int height, const std::vector<std::uint8_t>& pixels,
                     const std::vector<std::uint8_t>& rgbTable, bool interlaced, int left, int top) {
  std::string gif = "GIF87a";
  PutWord(gif, width);
  PutWord(gif, height);
  gif += static_cast<char>(0xF7);  // a global table of 256 colours
  gif += '\0';                     // background colour
  gif += '\0';                     // reserved
  std::string table(768, '\0');
  for (std::size_t i = 0; i < rgbTable.size() && i < table.size(); ++i) table[i] = static_cast<char>(rgbTable[i]);
  gif += table;
  gif += ',';
  PutWord(gif, left);
  PutWord(gif, top);
  PutWord(gif, width);
  PutWord(gif, height);
  // Only the flag changes: pixels are coded in the order given, so the caller must pass an
  // interlaced picture's rows already in interlaced order.
  gif += static_cast<char>(interlaced ? 0x40 : 0);
  gif += static_cast<char>(8);  // minimum code size
  // Nine-bit codes: a clear code, then at most 254 pixels so the table never
  // grows past 511 and the code size stays nine bits.
  std::string codes;
  std::uint32_t work = 0;
  int bits = 0;
  // Packs codes from the lowest bit up and keeps the remainder for the next call. The clear code
  // 256, then pixel 5, give the bytes 00 and 0B, with two bits left over.
  auto emit = [&](int code) {
    work |= static_cast<std::uint32_t>(code) << bits;
    bits += 9;
    while (bits >= 8) {
      codes += static_cast<char>(work & 0xFF);
      work >>= 8;
      bits -= 8;
    }
  };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % 254 == 0) emit(256);
    emit(pixels[i]);
  }
  emit(257);
  if (bits > 0) codes += static_cast<char>(work & 0xFF);
  // A length byte holds at most 255, so 600 bytes go out as 255, 255 and 90; the zero written
  // after the loop ends the series.
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::string chunk = codes.substr(at, 255);
    gif += static_cast<char>(chunk.size());
    gif += chunk;
  }
  gif += '\0';
  gif += ';';
  return gif;
}

std::string MapText(int rows, int columns, const std::vector<int>& tiles) {
  std::string text = std::to_string(rows) + "," + std::to_string(columns) + "\r\n";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      text += std::to_string(tiles[static_cast<std::size_t>(r * columns + c)]);
      text += c + 1 < columns ? "," : "\r\n";
    }
  }
  return text;
}

std::string FixtureFontText() {
  std::string text;
  for (int c = 1; c <= 126; ++c) {
    for (int row = 1; row <= 8; ++row) {
      for (int col = 1; col <= 6; ++col) {
        // Six columns drop bit 6 of the code: 'A' (65) gives 1,0,0,0,0,0, the same dots as
        // character 1.
        text += (c >> (col - 1)) & 1 ? '1' : '0';
        text += col < 6 ? "," : "\r\n";
      }
    }
  }
  return text;
}

void WriteFixtureContent(const std::filesystem::path& folder) {
  WriteFile(folder / "font.dat", FixtureFontText());
  std::string palette;
  for (int i = 0; i < 256; ++i) {
    // Each part stays within 0 to 63: entry 100 becomes 36, 25, 27.
    PutWord(palette, i & 63);
    PutWord(palette, (i >> 2) & 63);
    PutWord(palette, 63 - (i & 63));
  }
  WriteFile(folder / "zq.pal", BlockFileOf(palette));
  for (std::size_t i = 0; i < kImageFileCount; ++i) {
    WriteFile(folder / "tiles" / std::string(ImageFiles()[i].file), FixtureImage(static_cast<int>(i)));
  }
  // A 20 x 20 field of grass (3) walled by rock (5).
  std::vector<int> field(400, 3);
  for (int i = 0; i < 20; ++i) field[i] = field[380 + i] = field[i * 20] = field[i * 20 + 19] = 5;
  for (const char* name : {"ma", "town1", "Town2", "Cave1", "Cave1b", "woods1", "ctown", "casmain", "castle1", "cave2",
                           "dwcit", "gravey"}) {
    WriteFile(folder / "maps" / (std::string(name) + ".map"), MapText(20, 20, field));
  }
  std::vector<std::uint8_t> picture(320 * 200);
  // Vertical stripes two pixels wide, 0 to 159; with the grey ramp below, column 101 has index 50
  // and colour 50, 50, 50.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i % 320 / 2);
  std::vector<std::uint8_t> colours(768);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint8_t>(i / 3);
  WriteFile(folder / "images" / "logo.gif", PlainGif(320, 200, picture, colours));
}
