/*
 * Checks one area's entries and triggers against its map by walking the grid and comparing which
 * cells are reached under different stop cells. CheckAreaRules builds an AreaChecker for a single
 * call; its Run first turns view origins into hero cells, then walks once from all entries
 * together, and the rule checks read that shared result or start narrower walks of their own. A
 * broken rule adds a line headed by the area's name and the remaining checks still run, so one
 * call can report several faults. An empty result means that no rule was broken.
 */
#include "tools/content/map_rules.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string_view>

#include "world/tile_table.h"

namespace {

CellPos Offset(CellPos cell, CellPos by) { return CellPos{cell.column + by.column, cell.row + by.row}; }

// The southern shore of the overworld where the view may hang past row 85.
bool InOverworldCorner(CellPos cell) { return (cell.row == 81 || cell.row == 82) && cell.column >= 2 && cell.column <= 4; }

// Tiles nobody talks to: ground, floors, walls, roofs, water, rock and plants
// of the landscape, beds, doors and gates, and the numbers without a picture.
bool IsScenery(int tile) {
  static constexpr int kScenery[] = {0,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 18, 19, 20, 21, 22, 23,
                                     24, 25, 26, 27, 30, 32, 33, 35, 40, 41, 44, 46, 47, 54, 55, 56, 57, 61,
                                     68, 69, 70, 71, 72, 73, 74, 77, 79, 99};
  if (std::find(std::begin(kScenery), std::end(kScenery), tile) != std::end(kScenery)) return true;
  // A tile missing from the list still counts as scenery when its look is not drawn from an image.
  return LookOfTile(tile).drawing != TileDrawing::Image;
}

// Only chooses the word "step" or "talk" in a fault message; zones are skipped before it is asked.
bool IsStepKind(TriggerKind kind) { return kind != TriggerKind::Talk && kind != TriggerKind::Zone; }

// Holds the area, grid and world by reference, so all three must outlive it. It serves for one
// Run: the cell sets are only ever added to, and the fault list is moved out at the end.
class AreaChecker {
 public:
  // An empty map file name marks the overworld. name_ is built from overworld_, so overworld_ must
  // stay declared before it.
  AreaChecker(const AreaRecord& area, const WorldGrid& grid, std::span<const AreaRecord> world)
      : area_(area), grid_(grid), world_(world), overworld_(area.mapFile.empty()),
        name_(overworld_ ? std::string("overworld") : std::string(area.mapFile)) {}

  // The order matters: CollectCells fills the sets that every walk starts from or stops at, and
  // everywhere_ must be filled before the checks for targets, views, map edges and the door read
  // it.
  std::vector<std::string> Run() {
    CollectCells();
    CheckEntriesStandOnPassableCells();
    everywhere_ = Walk(grid_, entries_, WalkRules{stops_});
    CheckTargetsReached();
    CheckTalkPartners();
    CheckEveryEntryLeadsOut();
    CheckArrivalsJoinTheirEntrances();
    CheckViewsInsideGrid();
    CheckWalkableCellsStayInTheMap();
    CheckLockedDoor();
    return std::move(faults_);
  }

 private:
  void Fault(const std::string& what) { faults_.push_back(name_ + ": " + what); }

  template <typename Place>
  std::string Named(std::string_view kind, const Place& p) const {
    return std::string(kind) + " '" + std::string(p.label) + "' at " + Describe(HeroCell(p.at));
  }

  // Exits and zone cells become stops. The door is kept apart and is no stop, so the ordinary
  // walks pass it as if the hero had the key; only CheckLockedDoor closes it.
  void CollectCells() {
    for (const Entry& e : area_.entries) {
      if (!e.unreachableByDesign) entries_.push_back(HeroCell(e.at));
    }
    for (const Trigger& t : area_.triggers) {
      if (t.kind == TriggerKind::Exit && !t.unreachableByDesign) {
        stops_.insert(HeroCell(t.at));
        exits_.insert(HeroCell(t.at));
      }
      if (t.kind == TriggerKind::Door) door_ = HeroCell(t.at);
      if (t.kind == TriggerKind::Zone) {
        for (CellPos c : TriggerCells(t)) {
          stops_.insert(c);
          zone_.push_back(c);
        }
      }
    }
  }

  void CheckEntriesStandOnPassableCells() {
    for (const Entry& e : area_.entries) {
      if (e.unreachableByDesign) continue;
      if (!grid_.Passable(HeroCell(e.at))) {
        Fault(Named("entry", e) + " puts the hero on a blocked cell (tile " +
              std::to_string(grid_.At(HeroCell(e.at)).tile) + ")");
      }
    }
  }

  // Walking through an exit is impossible (it changes the area), so a target
  // that lies only behind one is as unreachable as one behind a wall.
  void CheckTargetsReached() {
    // The second walk keeps the zone cells as stops but lets the hero cross exits. It never
    // excuses a target; it only supplies the reason given in the message.
    WalkRules throughExits;
    for (CellPos c : stops_) {
      if (!exits_.count(c)) throughExits.stops.insert(c);
    }
    const auto pastExits = Walk(grid_, entries_, throughExits);
    std::set<std::pair<CellPos, std::string_view>> checked;  // two exits on one cell are one target
    for (const Trigger& t : area_.triggers) {
      if (t.kind == TriggerKind::Zone || t.unreachableByDesign) continue;
      const CellPos at = HeroCell(t.at);
      // The label is part of the key, so two triggers on one cell with different labels are
      // reported separately, while the same label there gives one line.
      if (everywhere_.count(at) || !checked.insert({at, t.label}).second) continue;
      // A blocked cell is named first, since no route could help it. The empty reason is left for
      // a passable cell that stays out of reach even when exits can be crossed.
      const char* why = !grid_.Passable(at) ? " (its cell blocks)"
                        : pastExits.count(at) ? " (only by walking through an exit)"
                                              : "";
      Fault(Named(IsStepKind(t.kind) ? "step" : "talk", t) + " cannot be reached from the entries" + why);
    }
  }

  void CheckTalkPartners() {
    for (const Trigger& t : area_.triggers) {
      if (t.kind != TriggerKind::Talk) continue;
      const CellPos at = HeroCell(t.at);
      std::string seen;
      bool found = false;
      // The loop goes on after a partner is found so that the message can list the tile numbers of
      // all neighbours.
      for (CellPos step : kStepOffsets) {
        const int tile = grid_.At(Offset(at, step)).tile;
        found = found || IsTalkPartner(tile, overworld_);
        seen += (seen.empty() ? "" : ", ") + std::to_string(tile);
      }
      if (!found) Fault(Named("talk", t) + " has nobody and nothing beside it to talk to (tiles " + seen + ")");
    }
  }

  // Each entry is walked alone because everywhere_ merges all entries: an entry shut in a closed
  // room would be hidden there by another one that reaches an exit. An area without exits passes.
  void CheckEveryEntryLeadsOut() {
    if (exits_.empty()) return;
    for (const Entry& e : area_.entries) {
      if (e.unreachableByDesign) continue;
      const auto reached = Walk(grid_, {HeroCell(e.at)}, WalkRules{stops_});
      if (std::none_of(exits_.begin(), exits_.end(), [&](CellPos x) { return reached.count(x) > 0; })) {
        Fault("from " + Named("entry", e) + " no exit can be reached");
      }
    }
  }

  // Coming back from where an exit leads, the hero arrives by that exit: an
  // arrival is joined on foot to every exit that leads where it came from.
  void CheckArrivalsJoinTheirEntrances() {
    // For an exit from this area to another, every trigger there that leads back here is looked
    // up, and the entry at its target view must reach the first exit's cell on foot. Other exits
    // stop this walk, so a route across one does not count. Views that match no entry are passed
    // over. An arrival on the exit cell itself passes, as start cells count as reached.
    for (const Trigger& out : area_.triggers) {
      if (!out.exitTo || out.unreachableByDesign) continue;
      for (const AreaRecord& there : world_) {
        if (there.areaId != out.exitTo->areaId || there.mapFile != out.exitTo->mapFile) continue;
        for (const Trigger& back : there.triggers) {
          if (!back.exitTo || back.exitTo->areaId != area_.areaId || back.exitTo->mapFile != area_.mapFile) continue;
          const Entry* arrival = EntryAt(back.exitTo->view);
          if (arrival == nullptr || arrival->unreachableByDesign) continue;
          if (!Walk(grid_, {HeroCell(arrival->at)}, WalkRules{stops_}).count(HeroCell(out.at))) {
            Fault(Named("entry", *arrival) + " is not joined to its entrance " + Describe(HeroCell(out.at)));
          }
        }
      }
    }
  }

  const Entry* EntryAt(ViewPos view) const {
    for (const Entry& e : area_.entries) {
      if (e.at == view) return &e;
    }
    return nullptr;
  }

  // All bad cells are gathered into one fault with a count and the first cell in set order, so
  // that a long open edge does not flood the report.
  void CheckViewsInsideGrid() {
    int bad = 0;
    CellPos first{};
    for (CellPos c : everywhere_) {
      if (ViewInsideGrid(c) || (overworld_ && InOverworldCorner(c))) continue;
      if (bad++ == 0) first = c;
    }
    if (bad > 0) {
      Fault(std::to_string(bad) + " reachable cell(s), first " + Describe(first) +
            ", show a view that reaches past the grid's -8..85");
    }
  }

  // Cells beyond the map's own rows and columns keep what earlier maps left
  // there, so no cell the hero can walk on may lead onto one.
  void CheckWalkableCellsStayInTheMap() {
    int leaks = 0;
    std::string first;
    for (CellPos c : everywhere_) {
      // A stop is not walked on from, so a step beyond it cannot happen.
      if (stops_.count(c)) continue;
      for (CellPos step : kStepOffsets) {
        const CellPos next = Offset(c, step);
        // Cells count from 1, so the last column equals the count: with 40 columns, column 40
        // belongs to the map and 41 lies beyond. Whether the outer cell is passable is not asked,
        // since its content depends on earlier maps. Steps are counted, not cells, so a corner
        // cell can count more than once.
        const bool beyond = next.column > grid_.columns || next.row > grid_.rows;
        if (!beyond || !WorldGrid::Contains(next)) continue;
        if (leaks++ == 0) first = Describe(c) + " onto " + Describe(next);
      }
    }
    if (leaks > 0) {
      Fault(std::to_string(leaks) + " step(s) lead from walkable cells onto cells outside the map's " +
            std::to_string(grid_.columns) + "x" + std::to_string(grid_.rows) + " cells, first " + first);
    }
  }

  // The gold caves: without the key the door pushes the hero back, so the door
  // alone must part the entry from the snake, with the trapped worker on the
  // entry's side.
  void CheckLockedDoor() {
    // Compares two walks that differ only in the door: beforeKey stops on it, everywhere_ goes
    // through. The zone must be missing from the first and present in the second, so a door in an
    // area without a zone is reported too.
    if (!door_) return;
    WalkRules locked{stops_};
    locked.stops.insert(*door_);
    const auto beforeKey = Walk(grid_, entries_, locked);
    auto reachesZone = [&](const std::set<CellPos>& cells) {
      return std::any_of(zone_.begin(), zone_.end(), [&](CellPos z) { return cells.count(z) > 0; });
    };
    if (reachesZone(beforeKey)) Fault("the snake's zone can be reached without passing the locked door");
    if (!reachesZone(everywhere_)) Fault("the snake's zone cannot be reached even through the door");
    for (const Trigger& t : area_.triggers) {
      // The walk must include every talk spot before the key is used; a spot on the door cell
      // itself would pass, because a stop counts as reached.
      if (t.kind == TriggerKind::Talk && !beforeKey.count(HeroCell(t.at))) {
        Fault(Named("talk", t) + " lies behind the locked door");
      }
    }
  }

  const AreaRecord& area_;
  const WorldGrid& grid_;
  std::span<const AreaRecord> world_;
  const bool overworld_;
  const std::string name_;
  std::vector<CellPos> entries_;
  // Exit and zone cells, but not the door.
  std::set<CellPos> stops_;
  std::set<CellPos> exits_;
  std::optional<CellPos> door_;
  std::vector<CellPos> zone_;
  // Cells reached from all entries together with the door open; empty until Run has made the first
  // walk.
  std::set<CellPos> everywhere_;
  std::vector<std::string> faults_;
};

}  // namespace

CellPos HeroCell(ViewPos view) {
  const MapCellPos cell = view.HeroCell();
  return CellPos{cell.column, cell.row};
}

// Both corners are included: with equal viewY, viewX 3 through 5 gives three cells. A trigger
// whose two corners are the same gives one.
std::vector<CellPos> TriggerCells(const Trigger& trigger) {
  std::vector<CellPos> cells;
  for (int viewY = trigger.at.viewY; viewY <= trigger.through.viewY; ++viewY) {
    for (int viewX = trigger.at.viewX; viewX <= trigger.through.viewX; ++viewX) cells.push_back(HeroCell(YX(viewY, viewX)));
  }
  return cells;
}

std::set<CellPos> Walk(const WorldGrid& grid, const std::vector<CellPos>& from, const WalkRules& rules) {
  WayRules ways;
  // The lambda refers to the caller's rules, so `ways` must not be kept beyond this call.
  ways.stopsAt = [&rules](CellPos cell) { return rules.stops.count(cell) > 0; };
  const std::vector<CellPos> reached = FindWays(grid.cells, from, ways).ReachedCells();
  return std::set<CellPos>(reached.begin(), reached.end());
}

// The view is a rectangle, so testing its first and last corner covers every cell between. The -1
// is there because the origin is itself the first column and row.
bool ViewInsideGrid(CellPos cell) {
  const ViewPos view = ViewOfHeroCell(cell);
  return MapGrid::Contains(view.viewX, view.viewY) &&
         MapGrid::Contains(view.viewX + kViewColumns - 1, view.viewY + kViewRows - 1);
}

bool IsTalkPartner(int tile, bool overworld) {
  // Tiles 6 and 13 are no partners even where blocked; indoors the scenery list rules them out as
  // well.
  if (overworld) return IsOverworldBlocked(tile) && tile != 6 && tile != 13;
  return !IsScenery(tile);
}

std::vector<std::string> CheckAreaRules(const AreaRecord& area, const WorldGrid& grid,
                                        std::span<const AreaRecord> world) {
  return AreaChecker(area, grid, world).Run();
}
