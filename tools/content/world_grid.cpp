/*
 * Fills a map grid from a list of numbers and changes single cells of it. LoadGrid checks the
 * counts and the amount of data before it hands the cells to FillGrid.
 */
#include "tools/content/world_grid.h"

std::string Describe(CellPos cell) {
  return "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
}

void WorldGrid::SetTile(CellPos cell, int tile, BlockedSet blocked) {
  if (!Contains(cell)) return;
  cells.At(cell.column, cell.row) = MapCell{static_cast<std::int16_t>(tile), PassableFlag(tile, blocked)};
}

bool LoadGrid(const std::vector<int>& numbers, BlockedSet blocked, WorldGrid& grid, std::string& error) {
  // Cleared first, so a failed load leaves an empty grid with both counts 0, not the previous map.
  grid = WorldGrid{};
  if (numbers.size() < 2) {
    error = "no counts";
    return false;
  }
  const int rows = numbers[0], columns = numbers[1];
  if (rows < 0 || rows > MapGrid::kMax || columns < 0 || columns > MapGrid::kMax) {
    error = "counts " + std::to_string(rows) + "," + std::to_string(columns) + " outside 0.." +
            std::to_string(MapGrid::kMax);
    return false;
  }
  // The range test above keeps this product small and positive. A 2x3 map needs 8 numbers; surplus
  // ones are ignored.
  const std::size_t needed = 2 + static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  if (numbers.size() < needed) {
    error = std::to_string(numbers.size() - 2) + " tile numbers for " + std::to_string(rows) + "x" +
            std::to_string(columns) + " cells";
    return false;
  }
  grid.rows = rows;
  grid.columns = columns;
  std::size_t k = 2;
  FillGrid(grid.cells, rows, columns, blocked, [&] { return numbers[k++]; });
  return true;
}
