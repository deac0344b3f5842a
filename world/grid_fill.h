// Filling the map grid from a stream of tile numbers, as both loaders do and
// as the content tools do to check the shipped maps.
#pragma once

#include <cstdint>
#include <functional>

#include "game/world_state.h"

// Which tiles block: a map file's set, or the overworld table's.
enum class BlockedSet { MapFile, Overworld };

// The passable flag a loader gives a tile: 0 in the blocked set, else -1.
std::int16_t PassableFlag(int tile, BlockedSet blocked);

// Writes cells (1..columns, 1..rows) row by row with the tiles `next` hands
// out and their passable flags. A cell outside the grid still takes its
// number from the stream but is not written. Cells beyond the counts keep
// what they held.
void FillGrid(MapGrid& grid, int rows, int columns, BlockedSet blocked, const std::function<int()>& next);
