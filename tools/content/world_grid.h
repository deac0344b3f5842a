// A map as the content tools look at it: the game's own grid, filled by the
// game's own rule, with the counts the load read.
#pragma once

#include <string>
#include <vector>

#include "game/view_position.h"
#include "game/world_state.h"
#include "world/grid_fill.h"
#include "world/way_finder.h"

using CellPos = MapCellPos;

std::string Describe(CellPos cell);  // "(13,9)"

struct WorldGrid {
  static bool Contains(CellPos cell) { return MapGrid::Contains(cell.column, cell.row); }
  // A cell outside the grid reads as one never written: tile 0, blocked.
  MapCell At(CellPos cell) const { return cells.Read(cell.column, cell.row); }
  // Puts a tile on a cell inside the grid, with the passable flag a loader gives it.
  void SetTile(CellPos cell, int tile, BlockedSet blocked);
  bool Passable(CellPos cell) const { return CanStepOnto(cells, cell); }
  // True for a cell inside the extent the last load wrote.
  bool Written(CellPos cell) const {
    return cell.column >= 1 && cell.column <= columns && cell.row >= 1 && cell.row <= rows;
  }

  MapGrid cells;
  int rows = 0;
  int columns = 0;
};

// Loads a number stream (rows, columns, then the tiles row by row) into a fresh
// grid as the game's loaders do. Fails on counts outside 0..85 or too few numbers.
bool LoadGrid(const std::vector<int>& numbers, BlockedSet blocked, WorldGrid& grid, std::string& error);
