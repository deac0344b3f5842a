/*
 * Searches the grid outward from one or more starts, cheapest cell first (Dijkstra's algorithm).
 * FindWays fills two arrays in Ways with one entry per cell: the lowest cost found so far and the
 * cell it was entered from. Reached, PathTo and ReachedCells only read these arrays afterwards.
 */
#include "world/way_finder.h"

#include <algorithm>
#include <queue>
#include <tuple>

namespace {

// Marks both an unreached cost and a missing predecessor, which works because real costs and
// indexes are not negative.
constexpr int kUnseen = -1;
constexpr int kCells = MapGrid::kSize * MapGrid::kSize;

MapCellPos CellOf(int index) {
  return MapCellPos{index % MapGrid::kSize + MapGrid::kMin, index / MapGrid::kSize + MapGrid::kMin};
}

}  // namespace

int Ways::Index(MapCellPos cell) {
  return (cell.row - MapGrid::kMin) * MapGrid::kSize + (cell.column - MapGrid::kMin);
}

bool Ways::Reached(MapCellPos cell) const {
  return MapGrid::Contains(cell.column, cell.row) && cost_[static_cast<std::size_t>(Index(cell))] != kUnseen;
}

std::vector<MapCellPos> Ways::PathTo(MapCellPos cell) const {
  std::vector<MapCellPos> path;
  if (!Reached(cell)) return path;
  // A start has no predecessor, so the walk back ends there; the cells come out last to first and
  // need reversing.
  for (int i = Index(cell); cameFrom_[static_cast<std::size_t>(i)] != kUnseen;
       i = cameFrom_[static_cast<std::size_t>(i)]) {
    path.push_back(CellOf(i));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<MapCellPos> Ways::ReachedCells() const {
  std::vector<MapCellPos> cells;
  for (int i = 0; i < kCells; ++i) {
    if (cost_[static_cast<std::size_t>(i)] != kUnseen) cells.push_back(CellOf(i));
  }
  return cells;
}

bool CanStepOnto(const MapGrid& grid, MapCellPos cell) { return grid.Read(cell.column, cell.row).passable == -1; }

Ways FindWays(const MapGrid& grid, std::span<const MapCellPos> from, const WayRules& rules,
              std::optional<MapCellPos> goal) {
  Ways ways;
  ways.cost_.assign(kCells, kUnseen);
  ways.cameFrom_.assign(kCells, kUnseen);
  using Entry = std::tuple<int, int, int>;  // cost, column, row: ties go to the lower column, then row
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (MapCellPos start : from) {
    if (!MapGrid::Contains(start.column, start.row)) continue;
    ways.cost_[static_cast<std::size_t>(Ways::Index(start))] = 0;
    open.push({0, start.column, start.row});
  }
  while (!open.empty()) {
    const auto [here, column, row] = open.top();
    open.pop();
    const MapCellPos cell{column, row};
    // A cell is queued again whenever a cheaper way turns up: queued at 5 and then at 3, its entry
    // for 5 no longer matches and is dropped.
    if (here != ways.cost_[static_cast<std::size_t>(Ways::Index(cell))]) continue;
    // Cells still queued at this point keep provisional costs, so their paths may not be the
    // cheapest.
    if (goal && cell == *goal) break;
    if (rules.stopsAt && rules.stopsAt(cell)) continue;
    for (MapCellPos step : kStepOffsets) {
      const MapCellPos next{column + step.column, row + step.row};
      if (!MapGrid::Contains(next.column, next.row) || !CanStepOnto(grid, next)) continue;
      const int cost = here + (rules.costOf ? rules.costOf(next) : 1);
      const auto i = static_cast<std::size_t>(Ways::Index(next));
      // An equal cost keeps the way found first, and a start, at 0, gains no predecessor.
      if (ways.cost_[i] != kUnseen && ways.cost_[i] <= cost) continue;
      ways.cost_[i] = cost;
      ways.cameFrom_[i] = Ways::Index(cell);
      open.push({cost, next.column, next.row});
    }
  }
  return ways;
}
