/*
 * Turns image names into positions in the image bank, so that drawing can pick pictures by number
 * instead of comparing strings. The tile table supplies a name or a special case for each tile
 * number, and a temporary index of the bank's names resolves it. Tiles tolerate a missing image,
 * while fillers, backgrounds and hero sprites must all exist.
 */
#include "world/view_slots_from_names.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assets/image_list.h"
#include "world/tile_table.h"

namespace {

// The bank's image names, split from their file names once.
struct Names {
  std::array<std::string_view, kImageFileCount> names;
  Names() {
    for (std::size_t i = 0; i < kImageFileCount; ++i) names[i] = ImageName(ImageFiles()[i]);
  }
  // A linear search giving the position in ImageFiles() order, or -1 when the name is absent; the
  // first of two equal names wins.
  int Find(std::string_view name) const {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
  // For images the view cannot do without: a missing name throws instead of yielding -1, which
  // would be a bad index into the bank.
  std::int16_t Slot(std::string_view name) const {
    const int slot = Find(name);
    if (slot < 0) throw std::logic_error("no image named " + std::string(name));
    return static_cast<std::int16_t>(slot);
  }
};

}  // namespace

ViewSlots MakeViewSlots() {
  const Names bank;
  ViewSlots v;
  for (int tile = ViewSlots::kLowestTile; tile <= ViewSlots::kHighestTile; ++tile) {
    const TileLook look = LookOfTile(tile);
    // Shifted so that the lowest tile number lands at index 0.
    std::int16_t& slot = v.tile[static_cast<std::size_t>(tile - ViewSlots::kLowestTile)];
    switch (look.drawing) {
      case TileDrawing::Image: {
        // A name the bank lacks would have no picture: such a tile draws the filler.
        const int found = bank.Find(look.image);
        slot = found >= 0 ? static_cast<std::int16_t>(found) : ViewSlots::kFiller;
        break;
      }
      case TileDrawing::AreaBackground: slot = ViewSlots::kBackground; break;
      case TileDrawing::Nothing: slot = ViewSlots::kNothing; break;
      case TileDrawing::Filler: slot = ViewSlots::kFiller; break;
    }
  }
  v.grass = bank.Slot(kGrassFiller);
  v.water = bank.Slot(kWaterFiller);
  v.black = bank.Slot("black");
  for (std::size_t i = 0; i < kAreaBackgrounds.size(); ++i) v.background[i] = bank.Slot(kAreaBackgrounds[i].image);
  // The order must match Facing, since DrawPlayer indexes by Facing - 1: 1 is up, 2 down, 3 right,
  // 4 left.
  constexpr std::array<char, 4> kDirections = {'u', 'd', 'r', 'l'};
  for (std::size_t facing = 0; facing < 4; ++facing) {
    for (std::size_t frame = 0; frame < 2; ++frame) {
      // Facing index 2 with frame index 1 gives "guyr2", whose mask is "guyr2m".
      const std::string sprite = std::string("guy") + kDirections[facing] + static_cast<char>('1' + frame);
      v.hero[facing][frame] = {bank.Slot(sprite + "m"), bank.Slot(sprite)};
    }
  }
  // Any nonzero value stops the drawing code from building the slots again.
  v.ready = -1;
  return v;
}
