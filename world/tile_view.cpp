#include "world/tile_view.h"

#include <cstdint>

#include "game/game.h"
#include "platform/screen.h"
#include "world/view_slots_from_names.h"

namespace {

// The slots of tile 0 and of the filler, which depend on where the hero is.
struct PlaceSlots {
  int background;
  int filler;
};

// The slots are worked out once, at the first drawing of a run.
const ViewSlots& Slots(Game& g) {
  if (g.viewSlots.ready == 0) g.viewSlots = MakeViewSlots();
  return g.viewSlots;
}

PlaceSlots SlotsOfPlace(Game& g) {
  Slots(g);
  return {BackgroundSlot(g.viewSlots, g.AreaId), g.FillerIsGrass == -1 ? g.viewSlots.grass : g.viewSlots.water};
}

void DrawTileFrom(Game& g, const PlaceSlots& place, int column, int row, int tile) {
  int slot = TileSlot(Slots(g), tile);
  switch (slot) {
    case ViewSlots::kNothing: return;
    case ViewSlots::kBackground: slot = place.background; break;
    // Every number without an image of its own, -6 and 36 among them (whose
    // arrays stay empty), draws the filler.
    case ViewSlots::kFiller: slot = place.filler; break;
    default: break;
  }
  DrawImage(g, column * kTilePixels, row * kTilePixels, g.ImageBank[static_cast<std::size_t>(slot)], RasterCopy);
}

}  // namespace

void DrawTile(Game& g, int column, int row, int tile) { DrawTileFrom(g, SlotsOfPlace(g), column, row, tile); }

void DrawPlayer(Game& g) {
  if (g.Facing < 1 || g.Facing > 4) return;  // no such direction: nothing is drawn
  const ViewSlots::Hero hero = Slots(g).hero[static_cast<std::size_t>(g.Facing - 1)][g.StepFrame == 1 ? 0 : 1];
  DrawMaskedImage(g, kHeroColumnOffset * kTilePixels, g.PlayerSpriteY, g.ImageBank[static_cast<std::size_t>(hero.mask)],
                  g.ImageBank[static_cast<std::size_t>(hero.sprite)]);
}

void RedrawScene(Game& g) {
  const PlaceSlots place = SlotsOfPlace(g);
  for (int column = 0; column < kViewColumns; ++column) {
    for (int row = 0; row < kViewRows; ++row) {
      // Cells beyond the grid read as never-written cells (tile 0).
      DrawTileFrom(g, place, column, row, g.WorldMap.Read(g.ViewX + column, g.ViewY + row).tile);
    }
  }
  DrawPlayer(g);
}

void PrintViewOrigin(Game& g) {
  SetCursor(g, 1, 1);
  PrintNumberZone(g, g.ViewY);
  PrintNumberLine(g, g.ViewX);
}
