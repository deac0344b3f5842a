// The images of the image bank: every file of the tiles folder in load order,
// with the size of the array that holds it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct ImageFile {
  std::string_view file;  // as the loader passes it, e.g. "tw1.c", "Water.mdt"
  std::size_t words;      // length of the image's array in 16-bit words
};

inline constexpr std::size_t kTileWords = 130;   // a 16x16 image
inline constexpr std::size_t kItemWords = 80;    // at most 156 pixels
inline constexpr std::size_t kSpellWords = 102;  // at most 200 pixels

inline constexpr std::size_t kImageFileCount = 108;
// The bank also has two tile arrays that no file fills.
inline constexpr std::size_t kImageSlotCount = kImageFileCount + 2;

const std::array<ImageFile, kImageFileCount>& ImageFiles();

// The image's name: its file name without the extension ("Water", "guyd1m").
std::string_view ImageName(const ImageFile& f);

// Index into ImageFiles() of the image with this exact name, or -1.
int ImageIndex(std::string_view name);
