/*
 * Turns a stream of tile numbers into map cells, pairing each number with the passable flag that
 * decides whether it can be stepped on.
 */
#include "world/grid_fill.h"

#include "world/tile_table.h"

std::int16_t PassableFlag(int tile, BlockedSet blocked) {
  const bool isBlocked = blocked == BlockedSet::MapFile ? IsMapFileBlocked(tile) : IsOverworldBlocked(tile);
  return isBlocked ? 0 : -1;
}

void FillGrid(MapGrid& grid, int rows, int columns, BlockedSet blocked, const std::function<int()>& next) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      // Taken before the bounds test, or each skipped cell would shift the tiles after it.
      const auto tile = static_cast<std::int16_t>(next());
      if (!MapGrid::Contains(column, row)) continue;
      MapCell& cell = grid.At(column, row);
      cell.tile = tile;
      cell.passable = PassableFlag(tile, blocked);
    }
  }
}
