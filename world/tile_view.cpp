#include "world/tile_view.h"

#include <array>
#include <cstdint>

#include "assets/image_bank.h"
#include "platform/screen.h"
#include "shell/game.h"
#include "world/tile_table.h"

namespace {

constexpr int kLowestTile = -9;
constexpr int kHighestTile = 99;

// Bank slot of every tile number with an image of its own, -1 for the others;
// worked out once so that a redraw does no name lookups.
const std::array<int, kHighestTile - kLowestTile + 1>& TileSlots() {
  static const auto slots = [] {
    std::array<int, kHighestTile - kLowestTile + 1> s{};
    for (int tile = kLowestTile; tile <= kHighestTile; ++tile) {
      const TileLook look = LookOfTile(tile);
      s[tile - kLowestTile] = look.drawing == TileDrawing::Image ? ImageIndex(look.image) : -1;
    }
    return s;
  }();
  return slots;
}

int ImageSlotOf(const Game& g, int tile) {
  if (tile == 0) {
    const std::string_view background = AreaBackgroundImage(g.AreaId);
    return background.empty() ? ImageIndex("black") : ImageIndex(background);
  }
  if (tile >= kLowestTile && tile <= kHighestTile && TileSlots()[tile - kLowestTile] >= 0) {
    return TileSlots()[tile - kLowestTile];
  }
  // Every other number, -6 and 36 among them (whose arrays stay empty), is the filler.
  return ImageIndex(g.FillerIsGrass ? "grass" : "Water");
}

}  // namespace

void DrawTile(Game& g, int column, int row, int tile) {
  if (tile == 10) return;
  DrawImage(g, column * 16, row * 16, BankSlot(g, static_cast<std::size_t>(ImageSlotOf(g, tile))), RasterCopy);
}

void DrawPlayer(Game& g) {
  const char* direction = nullptr;
  switch (g.Facing) {
    case 1: direction = "u"; break;
    case 2: direction = "d"; break;
    case 3: direction = "r"; break;
    case 4: direction = "l"; break;
    default: return;  // no such direction: nothing is drawn
  }
  const std::string frame = g.StepFrame == 1 ? "1" : "2";
  const std::string sprite = std::string("guy") + direction + frame;
  DrawImage(g, 160, g.PlayerSpriteY, BankImage(g, sprite + "m"), RasterAnd);
  DrawImage(g, 160, g.PlayerSpriteY, BankImage(g, sprite), RasterOr);
}

void RedrawScene(Game& g) {
  for (int column = 0; column < 20; ++column) {
    for (int row = 0; row < 12; ++row) {
      // Cells beyond the grid read as never-written cells (tile 0).
      DrawTile(g, column, row, g.WorldMap.Read(g.ViewX + column, g.ViewY + row).tile);
    }
  }
  DrawPlayer(g);
}

void PrintViewOrigin(Game& g) {
  SetCursor(g, 1, 1);
  PrintNumberZone(g, g.ViewY);
  PrintNumberLine(g, g.ViewX);
}
