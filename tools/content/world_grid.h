// The game's map grid as the loaders leave it: cells -8..85 in both directions,
// each a tile number and a passable flag (-1 passable, 0 blocked), with the
// cells no loader wrote blocked.
#pragma once

#include <array>
#include <compare>
#include <string>
#include <vector>

inline constexpr int kGridFirst = -8;
inline constexpr int kGridLast = 85;
inline constexpr int kGridSize = kGridLast - kGridFirst + 1;

struct GridCell {
  int tile = 0;
  int passable = 0;
};

// A map cell by (column, row), the order the game indexes the grid in.
struct CellPos {
  int column = 0;
  int row = 0;
  auto operator<=>(const CellPos&) const = default;
};

std::string Describe(CellPos cell);  // "(13,9)"

class WorldGrid {
 public:
  static bool Contains(CellPos cell);
  // A cell outside the grid reads as one never written: tile 0, blocked.
  GridCell At(CellPos cell) const;
  void Set(CellPos cell, GridCell value);
  bool Passable(CellPos cell) const { return At(cell).passable == -1; }
  // True for a cell inside the extent the last load wrote.
  bool Written(CellPos cell) const {
    return cell.column >= 1 && cell.column <= columns && cell.row >= 1 && cell.row <= rows;
  }

  int rows = 0;
  int columns = 0;

 private:
  std::array<GridCell, kGridSize * kGridSize> cells_{};
};

enum class BlockedSet { MapFile, Overworld };

// Loads a number stream (rows, columns, then the tiles row by row) into a fresh
// grid as the game's loaders do: the passable flag from the tile's blocked set.
// Fails on counts outside 0..85 or too few numbers.
bool LoadGrid(const std::vector<int>& numbers, BlockedSet blocked, WorldGrid& grid, std::string& error);
