#include "tools/replay/route.h"

#include <set>

#include "areas/area_record.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "world/way_finder.h"

namespace {

// Crossing a trigger cell costs this many ordinary steps.
constexpr int kTriggerCost = 10000;

using Cells = std::set<MapCellPos>;

// The area's step triggers, and among them those that lead elsewhere.
void TriggerCells(int areaId, Cells& triggers, Cells& exits) {
  const AreaRecord* area = AreaRecordFor(areaId);
  if (area == nullptr) return;
  for (const Trigger& t : area->triggers) {
    if (t.kind == TriggerKind::Talk || t.kind == TriggerKind::Zone) continue;
    triggers.insert(t.at.HeroCell());
    if (t.kind == TriggerKind::Exit) exits.insert(t.at.HeroCell());
  }
}

// The arrow key of a step between two neighbouring cells.
const std::string& KeyOfStep(MapCellPos from, MapCellPos to) {
  if (to.row < from.row) return kKeyUp;
  if (to.row > from.row) return kKeyDown;
  return to.column < from.column ? kKeyLeft : kKeyRight;
}

}  // namespace

std::optional<std::vector<std::string>> RouteTo(const Game& g, int column, int row) {
  const MapCellPos start = HeroCell(g);
  const MapCellPos goal{column, row};
  if (!MapGrid::Contains(goal.column, goal.row) || !MapGrid::Contains(start.column, start.row)) return std::nullopt;
  Cells triggers, exits;
  TriggerCells(g.AreaId, triggers, exits);

  WayRules rules;
  // The hero cannot walk on from a cell that changes the area.
  rules.stopsAt = [&](MapCellPos cell) { return cell != start && exits.count(cell) > 0; };
  rules.costOf = [&](MapCellPos cell) { return triggers.count(cell) && cell != goal ? kTriggerCost : 1; };
  const Ways ways = FindWays(g.WorldMap, std::span<const MapCellPos>(&start, 1), rules, goal);
  if (!ways.Reached(goal)) return std::nullopt;
  std::vector<std::string> keys;
  MapCellPos at = start;
  for (MapCellPos next : ways.PathTo(goal)) {
    keys.push_back(KeyOfStep(at, next));
    at = next;
  }
  return keys;
}
