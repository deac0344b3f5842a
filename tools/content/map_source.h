// The map sources: legends of tile numbers and "map NAME COLUMNSxROWS" grids,
// one for each map file the game loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/diagnostics.h"
#include "tools/content/source_text.h"

inline constexpr int kMaxMapCount = 85;  // the grid has no cells beyond row or column 85
inline constexpr int kLowestTile = -9;
inline constexpr int kHighestTile = 99;

struct MapSource {
  std::string name;  // "town1", written as maps/town1.map
  SourcePlace at;
  int columns = 0;
  int rows = 0;
  std::vector<int> tiles;  // row-major
};

// The names of the map files the game loads, without ".map".
std::vector<std::string> KnownMapNames();

// Reads one file of maps/.
void ReadMapSource(const SourceFile& file, std::vector<MapSource>& maps, Diagnostics& diagnostics);

// Reports a map defined twice and - when `requireAll` - every map the game
// loads that no source defines.
void CheckMapSet(const std::vector<MapSource>& maps, bool requireAll, Diagnostics& diagnostics);
