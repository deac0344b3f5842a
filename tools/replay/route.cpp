#include "tools/replay/route.h"

#include <algorithm>
#include <array>
#include <queue>
#include <set>
#include <tuple>

#include "areas/area_record.h"
#include "platform/keyboard.h"
#include "shell/game.h"

namespace {

struct Step {
  int dc, dr;
  const std::string* key;
};

const std::array<Step, 4> kSteps = {{{0, -1, &kKeyUp}, {0, 1, &kKeyDown}, {-1, 0, &kKeyLeft}, {1, 0, &kKeyRight}}};

// Crossing a trigger cell costs this many ordinary steps.
constexpr int kTriggerCost = 10000;

int Index(int column, int row) { return (row - MapGrid::kMin) * MapGrid::kSize + (column - MapGrid::kMin); }

using Cells = std::set<std::pair<int, int>>;

// The area's step triggers, and among them those that lead elsewhere.
void TriggerCells(int areaId, Cells& triggers, Cells& exits) {
  const AreaRecord* area = AreaRecordFor(areaId);
  if (area == nullptr) return;
  for (const Trigger& t : area->triggers) {
    if (t.kind == TriggerKind::Talk || t.kind == TriggerKind::Zone) continue;
    const MapCellPos cell = t.at.HeroCell();
    triggers.insert({cell.column, cell.row});
    if (t.kind == TriggerKind::Exit) exits.insert({cell.column, cell.row});
  }
}

}  // namespace

std::optional<std::vector<std::string>> RouteTo(const Game& g, int column, int row) {
  const int startColumn = g.ViewX + 10;
  const int startRow = g.ViewY + 6;
  if (!MapGrid::Contains(column, row) || !MapGrid::Contains(startColumn, startRow)) return std::nullopt;
  Cells triggers, exits;
  TriggerCells(g.AreaId, triggers, exits);

  constexpr int kCells = MapGrid::kSize * MapGrid::kSize;
  constexpr int kUnseen = -1;
  std::vector<int> cost(kCells, kUnseen);
  std::vector<int> cameFrom(kCells, -1);
  std::vector<int> stepTaken(kCells, -1);
  using Entry = std::tuple<int, int, int>;  // cost, column, row
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[Index(startColumn, startRow)] = 0;
  open.push({0, startColumn, startRow});
  while (!open.empty()) {
    const auto [here, c, r] = open.top();
    open.pop();
    if (here != cost[Index(c, r)]) continue;
    if (c == column && r == row) break;
    // The hero cannot walk on from a cell that changes the area.
    if ((c != startColumn || r != startRow) && exits.count({c, r})) continue;
    for (std::size_t s = 0; s < kSteps.size(); ++s) {
      const int nc = c + kSteps[s].dc, nr = r + kSteps[s].dr;
      if (!MapGrid::Contains(nc, nr) || g.WorldMap.Read(nc, nr).passable != -1) continue;
      const bool goal = nc == column && nr == row;
      const int next = here + (triggers.count({nc, nr}) && !goal ? kTriggerCost : 1);
      const int i = Index(nc, nr);
      if (cost[i] != kUnseen && cost[i] <= next) continue;
      cost[i] = next;
      cameFrom[i] = Index(c, r);
      stepTaken[i] = static_cast<int>(s);
      open.push({next, nc, nr});
    }
  }
  if (cost[Index(column, row)] == kUnseen) return std::nullopt;
  std::vector<std::string> keys;
  for (int i = Index(column, row); i != Index(startColumn, startRow); i = cameFrom[i]) {
    keys.push_back(*kSteps[static_cast<std::size_t>(stepTaken[i])].key);
  }
  std::reverse(keys.begin(), keys.end());
  return keys;
}
