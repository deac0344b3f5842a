#include "world/overworld.h"

#include "platform/files.h"
#include "shell/game.h"
#include "world/tile_table.h"

void LoadOverworld(Game& g, int viewY, int viewX) {
  g.FillerIsGrass = 0;
  g.AreaId = 2;
  RewindTable(g);
  g.MapRows = ReadTableNumber(g);
  g.MapColumns = ReadTableNumber(g);
  for (int row = 1; row <= g.MapRows; ++row) {
    for (int column = 1; column <= g.MapColumns; ++column) {
      const std::int16_t tile = ReadTableNumber(g);
      // The table is part of the program and stays within the grid; a cell
      // beyond it would only be read, never written.
      if (!MapGrid::Contains(column, row)) continue;
      MapCell& cell = g.WorldMap.At(column, row);
      cell.tile = tile;
      cell.passable = IsOverworldBlocked(tile) ? 0 : -1;
    }
  }
  g.ViewY = static_cast<std::int16_t>(viewY);
  g.ViewX = static_cast<std::int16_t>(viewX);
}
