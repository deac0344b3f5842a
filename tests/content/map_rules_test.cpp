// The placement rules find each kind of broken map: a small walled room is
// spoiled one way at a time and the fault must be named.
#include <gtest/gtest.h>

#include <functional>

#include "tools/content/map_rules.h"
#include "world/tile_table.h"

namespace {

// Tile numbers with a known part in the rules: the hero can walk on the floor, while wall and rock
// stop him. The man and the worker are tiles too, and make somebody to talk to in the cell they
// fill.
constexpr int kFloor = 24, kWall = 8, kMan = 29, kWorker = 60, kRock = 47;

// Uses the same blocked set as FilledMap, so a cell changed later is judged walkable or not by the
// same table as the loaded ones.
void SetTile(WorldGrid& grid, CellPos cell, int tile) {
  grid.SetTile(cell, tile, BlockedSet::MapFile);
}

// A map of `tile` everywhere, `columns` x `rows`, loaded as the game loads it.
WorldGrid FilledMap(int columns, int rows, int tile) {
  // The counts come first, rows before columns, as in a map file.
  std::vector<int> numbers = {rows, columns};
  // Keeps the two counts and appends the tiles: a 5x1 map becomes 1, 5 and then five times the
  // tile.
  numbers.resize(2 + static_cast<std::size_t>(rows * columns), tile);
  WorldGrid grid;
  std::string error;
  EXPECT_TRUE(LoadGrid(numbers, BlockedSet::MapFile, grid, error)) << error;
  return grid;
}

// The view origin that puts the hero on `cell`.
ViewPos ViewOn(CellPos cell) { return ViewOfHeroCell(MapCellPos{cell.column, cell.row}); }

Entry EntryOn(CellPos cell, std::string_view label) { return Entry{label, ViewOn(cell)}; }

// Makes a trigger of one cell, since `through` equals `at`; a larger one is made by moving
// `through` afterwards. Only an exit is given a destination.
Trigger On(TriggerKind kind, CellPos cell, std::string_view label) {
  Trigger t{.kind = kind, .label = label, .at = ViewOn(cell)};
  t.through = t.at;
  if (kind == TriggerKind::Exit) t.exitTo = Destination{2, "", YX(0, 0), false};
  return t;
}

// An area of the tests: its record points at the triggers it owns.
struct TestArea {
  int areaId;
  std::string_view mapFile;
  std::vector<Entry> entries;
  std::vector<Trigger> triggers;
  // Built anew for each check, so changes a test makes to the triggers are seen. The area must
  // outlive the record.
  AreaRecord Record() const { return AreaRecord{areaId, mapFile, entries, triggers}; }
};

std::vector<std::string> Check(const TestArea& area, const WorldGrid& grid) {
  return CheckAreaRules(area.Record(), grid, {});
}

// A 30x20 room of floor inside walls: the hero comes in at (15,10), leaves at
// (15,19), and talks to a man standing at (5,4) from (5,5).
struct Room {
  // Set up before the constructor body runs, which then draws the walls and the man onto a map
  // that is all floor.
  WorldGrid grid = FilledMap(30, 20, kFloor);
  TestArea area{7, "room.map", {EntryOn({15, 10}, "start")},
                {On(TriggerKind::Exit, {15, 19}, "exit"), On(TriggerKind::Talk, {5, 5}, "clerk")}};
  Room() {
    // Cells count from 1, so the walls are columns 1 and 30 and rows 1 and 20. That leaves the
    // exit at (15,19) on the last floor row, just inside the lower wall.
    for (int c = 1; c <= 30; ++c) SetTile(grid, {c, 1}, kWall), SetTile(grid, {c, 20}, kWall);
    for (int r = 1; r <= 20; ++r) SetTile(grid, {1, r}, kWall), SetTile(grid, {30, r}, kWall);
    SetTile(grid, {5, 4}, kMan);
  }
};

// `spoil` gets a fresh room and may change its tiles, its triggers or both.
struct SpoiltRoom {
  const char* name;
  std::function<void(Room&)> spoil;
  std::string fault;  // a part of the expected fault line
};

// Each change is meant to break one rule. The clerk's cell (5,5) already has the man above it, so
// three walls close it in. A wall across row 18 cuts off row 19, where the exit lies. The gap at
// (10,20) opens onto row 21, which the grid holds although the map does not. The gap at (1,10)
// matters because the view starts ten columns left of the hero: 1 - 10 = -9 is past -8.
const SpoiltRoom kSpoiltRooms[] = {
    {"entry on a wall", [](Room& r) { SetTile(r.grid, {15, 10}, kWall); },
     "room.map: entry 'start' at (15,10) puts the hero on a blocked cell (tile 8)"},
    {"talk walled in",
     [](Room& r) {
       SetTile(r.grid, {4, 5}, kWall);
       SetTile(r.grid, {6, 5}, kWall);
       SetTile(r.grid, {5, 6}, kWall);
     },
     "room.map: talk 'clerk' at (5,5) cannot be reached from the entries"},
    {"talk facing nobody", [](Room& r) { SetTile(r.grid, {5, 4}, kFloor); },
     "room.map: talk 'clerk' at (5,5) has nobody and nothing beside it to talk to (tiles 24, 24, 24, 24)"},
    {"exit cut off",
     [](Room& r) {
       for (int c = 2; c <= 29; ++c) SetTile(r.grid, {c, 18}, kWall);
     },
     "room.map: from entry 'start' at (15,10) no exit can be reached"},
    {"gap in the wall onto cells beyond the map", [](Room& r) { SetTile(r.grid, {10, 20}, kFloor); },
     "room.map: 1 step(s) lead from walkable cells onto cells outside the map's 30x20 cells, first (10,20) onto (10,21)"},
    {"gap in the wall where the view leaves the grid", [](Room& r) { SetTile(r.grid, {1, 10}, kFloor); },
     "room.map: 1 reachable cell(s), first (1,10), show a view that reaches past the grid's -8..85"},
    {"talk only behind the exit",
     [](Room& r) {
       // The wall has a single gap, and the exit is moved into it. The clerk on row 19 is
       // connected by floor, but only across a cell that takes the hero out of the map.
       for (int c = 2; c <= 29; ++c) SetTile(r.grid, {c, 18}, kWall);
       SetTile(r.grid, {15, 18}, kFloor);
       r.area.triggers = {On(TriggerKind::Exit, {15, 18}, "exit"), On(TriggerKind::Talk, {5, 19}, "clerk")};
       // Gives the moved clerk somebody to talk to, so that reaching him is his only fault.
       SetTile(r.grid, {4, 19}, kMan);
     },
     "room.map: talk 'clerk' at (5,19) cannot be reached from the entries (only by walking through an exit)"},
};

class MapRules : public testing::TestWithParam<SpoiltRoom> {};

// The unspoilt room must bring no fault, or the spoilt ones would prove nothing about their
// change.
TEST(MapRulesOfARoom, HoldForTheRoomAsBuilt) {
  const Room room;
  EXPECT_TRUE(Check(room.area, room.grid).empty()) << testing::PrintToString(Check(room.area, room.grid));
}

TEST_P(MapRules, NameTheFault) {
  Room room;
  GetParam().spoil(room);
  const auto faults = Check(room.area, room.grid);
  // The line is compared whole, with its cells and tile numbers. Other faults may stand beside it,
  // as one change can break several rules.
  const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f == GetParam().fault; });
  EXPECT_TRUE(found) << "expected: " << GetParam().fault << "\ngot: " << testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(SpoiltRooms, MapRules, testing::ValuesIn(kSpoiltRooms),
                         [](const testing::TestParamInfo<SpoiltRoom>& param) {
                           // The framework accepts only letters, digits and underscores in test
                           // names; the names must still differ once the rest is replaced.
                           std::string name = param.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The snake's zone of the gold caves: column 44, rows 10 to 17.
Trigger SnakeZone() {
  Trigger zone = On(TriggerKind::Zone, {44, 10}, "snake zone");
  // Moves the far end seven rows down, so the zone covers eight cells of column 44.
  zone.through = ViewOn({44, 17});
  return zone;
}

// The gold caves in small: a corridor up column 36 from the mouth (36,21) to
// the locked door (36,13), on to row 12 and east to the snake's zone in
// column 44; the worker stands beside the corridor below the door.
struct Caves {
  // Everything starts as rock, so only the cells carved below can be walked on and no way round
  // the door exists by accident.
  WorldGrid grid = FilledMap(50, 22, kRock);
  TestArea area{4,
                "caves.map",
                {EntryOn({36, 20}, "from the overworld"), EntryOn({36, 14}, "pushed back from the door")},
                {On(TriggerKind::Exit, {36, 21}, "exit"), On(TriggerKind::Door, {36, 13}, "locked door"),
                 On(TriggerKind::Talk, {36, 16}, "trapped worker"), SnakeZone()}};
  Caves() {
    // Includes the door's own cell (36,13). The door is an ordinary walkable tile, and only its
    // trigger tells the rules that it is locked. Row 22 stays rock and closes the corridor below
    // the exit.
    for (int r = 12; r <= 21; ++r) SetTile(grid, {36, r}, 19);
    for (int c = 36; c <= 44; ++c) SetTile(grid, {c, 12}, 19);
    for (int r = 10; r <= 17; ++r) SetTile(grid, {44, r}, 19);
    // Stands beside (36,16), the cell he is talked to from, without blocking the corridor.
    SetTile(grid, {37, 16}, kWorker);
  }
};

// The starting point for the two tests below: the worker is on the near side of the door, the
// snake on the far side, and no rule is broken.
TEST(LockedDoor, IsTheOnlyWayToTheSnake) {
  const Caves caves;
  EXPECT_TRUE(Check(caves.area, caves.grid).empty())
      << testing::PrintToString(Check(caves.area, caves.grid));
}

TEST(LockedDoor, BypassedIsFound) {
  Caves caves;
  // Digs a second passage along row 18, five rows below the door. It ends at (44,18), directly
  // under the zone's last cell (44,17).
  for (int c = 36; c <= 44; ++c) SetTile(caves.grid, {c, 18}, 19);
  const auto faults = Check(caves.area, caves.grid);
  EXPECT_NE(std::find(faults.begin(), faults.end(), "caves.map: the snake's zone can be reached without passing the locked door"),
            faults.end())
      << testing::PrintToString(faults);
}

TEST(LockedDoor, WithTheWorkerBehindItIsFound) {
  Caves caves;
  // Index 2 is the talk trigger in the list Caves builds, so the order there matters. Its new cell
  // lies on row 12, which is reached only through the door at (36,13).
  caves.area.triggers[2] = On(TriggerKind::Talk, {43, 12}, "trapped worker");
  SetTile(caves.grid, {43, 11}, kWorker);
  const auto faults = Check(caves.area, caves.grid);
  EXPECT_NE(std::find(faults.begin(), faults.end(), "caves.map: talk 'trapped worker' at (43,12) lies behind the locked door"),
            faults.end())
      << testing::PrintToString(faults);
}

// A stop is itself reached but not walked past: from (1,1) with a stop at (2,1) the walk ends
// there. Without stops it goes on to (3,1), and the wall at (4,1) keeps it from the floor at
// (5,1).
TEST(Walk, StopsAtStopsAndFollowsOnlyPassableCells) {
  WorldGrid grid = FilledMap(5, 1, kFloor);
  SetTile(grid, {4, 1}, kWall);
  const auto reached = Walk(grid, {{1, 1}}, WalkRules{{{2, 1}}});
  EXPECT_EQ(reached, (std::set<CellPos>{{1, 1}, {2, 1}}));
  EXPECT_EQ(Walk(grid, {{1, 1}}, WalkRules{}), (std::set<CellPos>{{1, 1}, {2, 1}, {3, 1}}));
}

// The numbers are the hero's cell. The view reaches 10 columns left and 9 right of him, 6 rows up
// and 5 down, and must stay within -8..85. That allows columns 2..76 and rows -2..80; the first
// two checks take the corners, the others go one step past each side.
TEST(ViewInsideGrid, MatchesTheTwentyByTwelveView) {
  EXPECT_TRUE(ViewInsideGrid({2, -2}));
  EXPECT_TRUE(ViewInsideGrid({76, 80}));
  EXPECT_FALSE(ViewInsideGrid({1, 10}));
  EXPECT_FALSE(ViewInsideGrid({77, 10}));
  EXPECT_FALSE(ViewInsideGrid({10, -3}));
  EXPECT_FALSE(ViewInsideGrid({10, 81}));
}

}  // namespace
