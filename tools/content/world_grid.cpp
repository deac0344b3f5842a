#include "tools/content/world_grid.h"

#include "world/tile_table.h"

std::string Describe(CellPos cell) {
  return "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
}

bool WorldGrid::Contains(CellPos cell) {
  return cell.column >= kGridFirst && cell.column <= kGridLast && cell.row >= kGridFirst && cell.row <= kGridLast;
}

GridCell WorldGrid::At(CellPos cell) const {
  if (!Contains(cell)) return GridCell{};
  return cells_[static_cast<std::size_t>((cell.row - kGridFirst) * kGridSize + (cell.column - kGridFirst))];
}

void WorldGrid::Set(CellPos cell, GridCell value) {
  if (!Contains(cell)) return;
  cells_[static_cast<std::size_t>((cell.row - kGridFirst) * kGridSize + (cell.column - kGridFirst))] = value;
}

bool LoadGrid(const std::vector<int>& numbers, BlockedSet blocked, WorldGrid& grid, std::string& error) {
  grid = WorldGrid{};
  if (numbers.size() < 2) {
    error = "no counts";
    return false;
  }
  const int rows = numbers[0], columns = numbers[1];
  if (rows < 0 || rows > kGridLast || columns < 0 || columns > kGridLast) {
    error = "counts " + std::to_string(rows) + "," + std::to_string(columns) + " outside 0..85";
    return false;
  }
  const std::size_t needed = 2 + static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  if (numbers.size() < needed) {
    error = std::to_string(numbers.size() - 2) + " tile numbers for " + std::to_string(rows) + "x" +
            std::to_string(columns) + " cells";
    return false;
  }
  grid.rows = rows;
  grid.columns = columns;
  std::size_t k = 2;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const int tile = numbers[k++];
      const bool isBlocked = blocked == BlockedSet::MapFile ? IsMapFileBlocked(tile) : IsOverworldBlocked(tile);
      grid.Set(CellPos{column, row}, GridCell{tile, isBlocked ? 0 : -1});
    }
  }
  return true;
}
