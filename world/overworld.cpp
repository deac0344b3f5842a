#include "world/overworld.h"

#include "game/areas.h"
#include "game/game.h"
#include "platform/files.h"
#include "world/grid_fill.h"

void LoadOverworld(Game& g, int viewY, int viewX) {
  g.FillerIsGrass = 0;
  g.AreaId = kOverworldArea;
  RewindTable(g);
  g.MapRows = ReadTableNumber(g);
  g.MapColumns = ReadTableNumber(g);
  // The table is part of the program and stays within the grid.
  FillGrid(g.WorldMap, g.MapRows, g.MapColumns, BlockedSet::Overworld, [&g] { return ReadTableNumber(g); });
  g.ViewY = static_cast<std::int16_t>(viewY);
  g.ViewX = static_cast<std::int16_t>(viewX);
}
