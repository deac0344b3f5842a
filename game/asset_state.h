// The image bank and the font, loaded once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/image_files.h"

// Slots of the image bank: the 108 files in load order, then the two tile
// arrays no file fills (drawing either would be an illegal call).
inline constexpr std::size_t kEmptyImageA = kImageFileCount;
inline constexpr std::size_t kEmptyImageB = kImageFileCount + 1;

struct AssetState {
  // Each slot is a PutImage array of 130, 80 or 102 words, all zero until loaded.
  std::array<std::vector<std::int16_t>, kImageSlotCount> ImageBank = MakeEmptyBank();
  // FontDots[character 0..128][row 0..8][column 0..6]; rows and columns 1-based.
  std::array<std::array<std::array<std::int16_t, 7>, 9>, 129> FontDots{};

  static std::array<std::vector<std::int16_t>, kImageSlotCount> MakeEmptyBank() {
    std::array<std::vector<std::int16_t>, kImageSlotCount> bank;
    for (std::size_t i = 0; i < kImageFileCount; ++i) bank[i].assign(ImageFiles()[i].words, 0);
    bank[kEmptyImageA].assign(kTileWords, 0);
    bank[kEmptyImageB].assign(kTileWords, 0);
    return bank;
  }
};
