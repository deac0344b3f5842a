// Where in the image bank the play view finds what it draws, per tile number,
// worked out from the image names once (world/view_slots_from_names.h) so
// that a redraw looks up numbers only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/areas.h"

struct ViewSlots {
  static constexpr int kLowestTile = -9;
  static constexpr int kHighestTile = 99;
  // What a tile number draws besides a bank slot of its own.
  static constexpr std::int16_t kNothing = -1;
  static constexpr std::int16_t kBackground = -2;
  static constexpr std::int16_t kFiller = -3;

  // Per tile number kLowestTile..kHighestTile: its slot or one of the above.
  // Every number outside draws the filler.
  std::array<std::int16_t, kHighestTile - kLowestTile + 1> tile{};
  std::int16_t grass = 0;  // the filler where FillerIsGrass
  std::int16_t water = 0;  // the filler elsewhere
  std::int16_t black = 0;  // tile 0 in an area without a background image
  // Tile 0 in the areas of kAreaBackgrounds, in that order.
  std::array<std::int16_t, kAreaBackgrounds.size()> background{};
  // The hero by facing (1 up, 2 down, 3 right, 4 left) and step frame (1, or
  // any other value for 2): the mask, then the sprite.
  struct Hero {
    std::int16_t mask, sprite;
  };
  std::array<std::array<Hero, 2>, 4> hero{};
  std::int16_t ready = 0;  // -1 once worked out
};

// What tile number `tile` draws: a bank slot, kNothing, kBackground or kFiller.
inline int TileSlot(const ViewSlots& v, int tile) {
  if (tile < ViewSlots::kLowestTile || tile > ViewSlots::kHighestTile) return ViewSlots::kFiller;
  return v.tile[static_cast<std::size_t>(tile - ViewSlots::kLowestTile)];
}

// Tile 0's slot in an area.
inline int BackgroundSlot(const ViewSlots& v, int areaId) {
  for (std::size_t i = 0; i < kAreaBackgrounds.size(); ++i) {
    if (kAreaBackgrounds[i].areaId == areaId) return v.background[i];
  }
  return v.black;
}
