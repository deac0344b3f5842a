// GIF87a output for the title picture: one image, a full 256-entry global
// colour table, LZW-coded pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace title {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indexes, row by row from the top
  std::vector<Rgb> palette;          // at most 256; the rest of the table is black
  std::uint8_t background = 0;
};

// The LZW code stream of `pixels` as the bytes of a GIF image (codes packed
// least significant bit first, not yet cut into sub-blocks). Codes start one
// bit wider than `minCodeSize` (2..8) and grow to 12 bits; a clear code opens
// the stream and is sent again whenever the table is full; an end code
// closes it. Every pixel must be below 2^minCodeSize.
std::vector<std::uint8_t> LzwCompress(const std::vector<std::uint8_t>& pixels, int minCodeSize);

// The whole file: header, logical screen of the picture's size, the global
// colour table, a single image at 0,0 with no local table and no interlace,
// its data in sub-blocks of at most 255 bytes, the trailer. No extension
// blocks.
std::vector<std::uint8_t> EncodeGif87a(const IndexedPicture& picture);

}  // namespace title
