// What the game expects of each image: its exact name, its file, the array it
// is loaded into and so the sizes it may have, and which images are masks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

struct ImageSlot {
  std::string_view name;  // "Water"
  std::string_view file;  // "Water.mdt"
  std::size_t words;      // the array's length in 16-bit words
};

std::optional<ImageSlot> FindImageSlot(std::string_view name);

// The game's spelling of a name that differs only in letter case ("water" ->
// "Water"), for a helpful message.
std::optional<std::string_view> ImageNameIgnoringCase(std::string_view name);

// The hero's masks, guyd1m .. guyu2m: derived from their sprites, never drawn.
bool IsMaskName(std::string_view name);

// A tile's size as the faults name it: "16x16".
std::string TileSizeText();

// Why a width x height picture does not suit the slot, or "" when it does.
// A tile array holds exactly one tile of kTilePixels square (the view draws
// every tile at that size); the item and spell arrays take any picture whose
// pixels fit.
std::string SizeFault(const ImageSlot& slot, int width, int height);
