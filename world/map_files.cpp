#include "world/map_files.h"

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "world/grid_fill.h"

void LoadMap(Game& g, const std::string& file, int area, int viewY, int viewX, int flag) {
  g.FillerIsGrass = flag == 1 ? -1 : 0;
  g.AreaId = static_cast<std::int16_t>(area);
  OpenTextFile(g, file, 1);
  g.MapRows = ReadNumber(g, 1);
  g.MapColumns = ReadNumber(g, 1);
  // The grid has no cells beyond row or column 85: a larger (or negative)
  // count would write outside it, so such a file is refused.
  if (g.MapRows < 0 || g.MapRows > MapGrid::kMax || g.MapColumns < 0 || g.MapColumns > MapGrid::kMax) {
    FatalError(g, err::IllegalFunctionCall, "LoadMap");
  }
  FillGrid(g.WorldMap, g.MapRows, g.MapColumns, BlockedSet::MapFile, [&g] { return ReadNumber(g, 1); });
  CloseAllFiles(g);
  g.ViewY = static_cast<std::int16_t>(viewY);
  g.ViewX = static_cast<std::int16_t>(viewX);
}
