// The one search for ways over the map grid: the hero's step rule (onto a
// neighbouring cell whose passable flag is -1), shortest first. The replay
// tool's `walk` and the content rules ask it with their own rules.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/view_position.h"
#include "game/world_state.h"

struct WayRules {
  // Cells the search enters but does not walk on from (none when empty).
  std::function<bool(MapCellPos)> stopsAt;
  // What stepping onto a cell costs, at least 1 (1 everywhere when empty).
  std::function<int(MapCellPos)> costOf;
};

// The four steps in the order the search tries them: up, down, left, right.
inline constexpr MapCellPos kStepOffsets[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

class Ways {
 public:
  bool Reached(MapCellPos cell) const;
  // The cells of the cheapest way from a start to `cell`, the start left out;
  // empty when `cell` is a start or was not reached.
  std::vector<MapCellPos> PathTo(MapCellPos cell) const;
  std::vector<MapCellPos> ReachedCells() const;

 private:
  friend Ways FindWays(const MapGrid&, std::span<const MapCellPos>, const WayRules&, std::optional<MapCellPos>);
  static int Index(MapCellPos cell);
  std::vector<int> cost_;
  std::vector<int> cameFrom_;
};

// The hero's step rule.
bool CanStepOnto(const MapGrid& grid, MapCellPos cell);

// Every way from the start cells (inside the grid). With a goal the search
// may end as soon as the goal's cheapest way is known.
Ways FindWays(const MapGrid& grid, std::span<const MapCellPos> from, const WayRules& rules,
              std::optional<MapCellPos> goal = std::nullopt);
