// The byte layouts of the files the game reads: block files holding a picture
// or the palette, the font's dot list and the map files. Writers for the
// compiler, readers for the checks and the atlas.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/font_source.h"
#include "tools/content/image_assembly.h"
#include "tools/content/palette_source.h"

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kBlockFileId = 253;
inline constexpr std::uint16_t kBlockSegment = 0xA000;  // where the block sat when saved; ignored on load
inline constexpr std::size_t kBlockHeaderSize = 7;
inline constexpr std::size_t kPaletteBlockSize = 256 * 3 * 2;

// A block file: id byte, segment and offset words, length word, the block.
Bytes BlockFile(std::span<const std::uint8_t> block);
// The block of a block file, or an error.
bool ReadBlockFile(std::span<const std::uint8_t> file, Bytes& block, std::string& error);

// A picture as the blitter takes it: width x 8, height, then the pixels.
Bytes PutImage(const Picture& picture);
bool ReadPutImage(std::span<const std::uint8_t> block, Picture& picture, std::string& error);

// 256 entries of red, green and blue as 16-bit little-endian words.
Bytes PaletteBlock(const Palette& palette);
bool ReadPaletteBlock(std::span<const std::uint8_t> block, std::array<PaletteColour, 256>& colours,
                      std::string& error);

// Every dot of characters 1..126, a line per glyph row: "0,1,1,1,0,0" CR LF.
std::string FontDatText(const FontDots& dots);

// The counts (rows first), then a line of comma-separated tile numbers per row.
std::string MapFileText(int rows, int columns, std::span<const int> tiles);
