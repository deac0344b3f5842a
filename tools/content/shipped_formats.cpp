/*
 * Converts pictures, palettes, font dots and maps to the bytes or text kept on disk, and reads the
 * binary kinds back. Binary data has two layers: PutImage or PaletteBlock lays out a block and
 * BlockFile puts the 7-byte header before it, while reading goes through ReadBlockFile and then
 * ReadPutImage or ReadPaletteBlock. Each reader checks sizes before it indexes, and on a fault it
 * fills the error text and returns false.
 */
#include "tools/content/shipped_formats.h"

namespace {

// Stores the low 16 bits, low byte first, so 320 (0x0140) becomes 40 01. Higher bits are dropped,
// so callers must keep values within 0..65535.
void PutWord(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Undoes PutWord. It checks no bounds: at + 1 must lie inside the bytes, so the readers test the
// size first.
unsigned WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}

constexpr const char* kLineEnd = "\r\n";

}  // namespace

Bytes BlockFile(std::span<const std::uint8_t> block) {
  Bytes out;
  out.push_back(kBlockFileId);
  PutWord(out, kBlockSegment);
  PutWord(out, 0);
  // The length field is one word, so a block may hold at most 65535 bytes; a longer one would fail
  // the length test in ReadBlockFile.
  PutWord(out, static_cast<unsigned>(block.size()));
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

bool ReadBlockFile(std::span<const std::uint8_t> file, Bytes& block, std::string& error) {
  if (file.size() < kBlockHeaderSize) {
    error = "shorter than the 7-byte header";
    return false;
  }
  if (file[0] != kBlockFileId) {
    error = "identification byte is " + std::to_string(file[0]) + ", not 253";
    return false;
  }
  const std::size_t length = WordAt(file, 5);
  // Surplus bytes are refused as well as missing ones: a length word of 324 needs a file of
  // exactly 331 bytes.
  if (file.size() != kBlockHeaderSize + length) {
    error = "header says " + std::to_string(length) + " bytes, file holds " +
            std::to_string(file.size() - kBlockHeaderSize);
    return false;
  }
  block.assign(file.begin() + kBlockHeaderSize, file.end());
  return true;
}

Bytes PutImage(const Picture& picture) {
  Bytes out;
  // A 16x20 picture stores the words 128 and 20, then its 320 pixels, 324 bytes in all.
  PutWord(out, static_cast<unsigned>(picture.width * 8));
  PutWord(out, static_cast<unsigned>(picture.height));
  out.insert(out.end(), picture.pixels.begin(), picture.pixels.end());
  return out;
}

bool ReadPutImage(std::span<const std::uint8_t> block, Picture& picture, std::string& error) {
  if (block.size() < 4) {
    error = "no picture header";
    return false;
  }
  const unsigned widthBits = WordAt(block, 0);
  if (widthBits % 8 != 0) {
    error = "width word " + std::to_string(widthBits) + " is not a multiple of 8";
    return false;
  }
  // The size goes into the picture before it is tested, so the picture must not be used after a
  // false return.
  picture.width = static_cast<int>(widthBits / 8);
  picture.height = static_cast<int>(WordAt(block, 2));
  const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (pixels == 0 || block.size() != 4 + pixels) {
    error = "a " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + " picture in " +
            std::to_string(block.size()) + " bytes";
    return false;
  }
  picture.pixels.assign(block.begin() + 4, block.end());
  return true;
}

Bytes PaletteBlock(const Palette& palette) {
  Bytes out;
  for (const PaletteColour& c : palette.colours) {
    PutWord(out, static_cast<unsigned>(c.r));
    PutWord(out, static_cast<unsigned>(c.g));
    PutWord(out, static_cast<unsigned>(c.b));
  }
  return out;
}

bool ReadPaletteBlock(std::span<const std::uint8_t> block, std::array<PaletteColour, 256>& colours,
                      std::string& error) {
  if (block.size() != kPaletteBlockSize) {
    error = "palette block of " + std::to_string(block.size()) + " bytes, not 1536";
    return false;
  }
  for (std::size_t i = 0; i < 256; ++i) {
    // Six bytes per entry: entry 2 has its red at 12, green at 14 and blue at 16.
    const int r = static_cast<int>(WordAt(block, 6 * i)), g = static_cast<int>(WordAt(block, 6 * i + 2)),
              b = static_cast<int>(WordAt(block, 6 * i + 4));
    // Entries before the faulty one have already been replaced when this returns false.
    if (r > 63 || g > 63 || b > 63) {
      error = "entry " + std::to_string(i) + " has a component above 63";
      return false;
    }
    colours[i] = PaletteColour{r, g, b};
  }
  return true;
}

std::string FontDatText(const FontDots& dots) {
  std::string out;
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code) {
    for (const auto& row : dots[static_cast<std::size_t>(code)]) {
      for (int col = 0; col < kGlyphColumns; ++col) {
        if (col > 0) out += ',';
        out += row[static_cast<std::size_t>(col)] ? '1' : '0';
      }
      out += kLineEnd;
    }
  }
  return out;
}

// The tiles lie row by row and must number at least rows * columns. For 2 rows, 3 columns and
// tiles 1 to 6 the lines are "2,3", "1,2,3" and "4,5,6".
std::string MapFileText(int rows, int columns, std::span<const int> tiles) {
  // No line ends in a comma: the reader would take the empty item before the
  // line end as a 0.
  std::string out = std::to_string(rows) + "," + std::to_string(columns) + kLineEnd;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      if (col > 0) out += ',';
      out += std::to_string(tiles[static_cast<std::size_t>(row * columns + col)]);
    }
    out += kLineEnd;
  }
  return out;
}
