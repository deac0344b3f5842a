// The overworld table compiled into the program and every shipped map file,
// checked against the facts the game relies on and the placement rules, by
// walking the real grids with the move rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "areas/area_record.h"
#include "tools/content/map_rules.h"
#include "tools/content/number_items.h"
#include "tools/content/shipped_content.h"
#include "world/overworld.h"
#include "world/tile_table.h"


namespace {

// The table's first two numbers must equal these. The loops below count rows and columns from 1,
// so the last cell is column 59 of row 85.
constexpr int kOverworldRows = 85, kOverworldColumns = 59;
constexpr int kTree = 2, kGrass = 3, kRock = 5, kWater = 6, kOtherWater = 13;

bool IsWater(int tile) { return tile == kWater || tile == kOtherWater; }

// Reads the same text twice: as a flat list of numbers with the length of each line, and as the
// grid that is walked. ok is true only when both readings succeed; the && skips the second after a
// failure of the first, so a test asserts ok before it looks at either.
struct Overworld {
  NumberItems items;
  WorldGrid grid;
  std::string error;
  bool ok = false;
  Overworld() { ok = ReadNumberItems(OverworldTableText(), items, error) && LoadOverworldGrid(OverworldTableText(), grid, error); }
  int Tile(int column, int row) const { return grid.At({column, row}).tile; }
};

// Collects the cells that break a fact, to report a few of them at once.
struct Mismatches {
  int count = 0;
  std::string first;
  // Counts each breach but keeps the text of the first eight only: with 1000 wrong cells count is
  // 1000 and first lists 8, which keeps the failure message readable.
  void Add(const std::string& what) {
    if (count++ < 8) first += (first.empty() ? "" : "; ") + what;
  }
};

std::string Cell(int column, int row) { return Describe(CellPos{column, row}); }

// The static is built at the first call and shared from then on, so the table is parsed once per
// run. It is const because the tests may run in any order or alone.
const Overworld& World() {
  static const Overworld world;
  return world;
}

TEST(OverworldTable, HoldsItsCountsAndThe86LinesOfTheStream) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_TRUE(w.items.crlfLineEnds);
  // One entry per line: the line with the two counts, then the 86 lines of tiles.
  ASSERT_EQ(w.items.perLine.size(), 87u);
  EXPECT_EQ(w.items.perLine[0], 2);
  EXPECT_EQ(w.items.numbers[0], kOverworldRows);
  EXPECT_EQ(w.items.numbers[1], kOverworldColumns);
  std::map<int, int> lineLengths;
  for (std::size_t i = 1; i < w.items.perLine.size(); ++i) ++lineLengths[w.items.perLine[i]];
  // 2 x 58 + 83 x 59 + 60 = 5073 tiles. As some lines are shorter or longer than a row of 59, a
  // line end cannot be taken for the end of a row.
  EXPECT_EQ(lineLengths, (std::map<int, int>{{58, 2}, {59, 83}, {60, 1}}));
  ASSERT_EQ(w.items.numbers.size(), 2u + 5073u);
  // The 58 numbers after the 85 x 59 that are read are all water.
  Mismatches notWater;
  // 2 + 85 x 59 = 5017 is the first item after the counts and the 5015 cells; the last is 5074,
  // which leaves the 58.
  for (std::size_t k = 2 + 85 * 59; k < w.items.numbers.size(); ++k) {
    if (w.items.numbers[k] != kWater) notWater.Add("item " + std::to_string(k) + " is " + std::to_string(w.items.numbers[k]));
  }
  EXPECT_EQ(notWater.count, 0) << notWater.first;
}

TEST(OverworldTable, HasExactlyItsTileCounts) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  std::map<int, int> counts;
  for (int row = 1; row <= kOverworldRows; ++row) {
    for (int column = 1; column <= kOverworldColumns; ++column) ++counts[w.Tile(column, row)];
  }
  // These add up to 5015, the number of cells. Changing one cell to another tile moves two of the
  // counts, and a tile number not listed here fails the comparison too.
  const std::map<int, int> expected = {{2, 460},  {3, 2765}, {5, 58},  {6, 1321}, {11, 2},  {13, 1},
                                       {35, 1},   {40, 83},  {41, 13}, {46, 1},   {47, 262}, {54, 14},
                                       {55, 11},  {56, 8},   {57, 14}, {73, 1}};
  EXPECT_EQ(counts, expected);
}

TEST(OverworldTable, HasItsTellingCells) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  struct Telling {
    int column, row, tile;
  };
  // With the counts above this fixes each cell of tiles 35, 46, 73 and 13, which occur once, and
  // of tile 11, which occurs twice.
  for (const Telling& t : {Telling{7, 5, 35}, {11, 49, 46}, {33, 5, 11}, {52, 79, 11}, {7, 23, 73}, {12, 3, 13}}) {
    EXPECT_EQ(w.Tile(t.column, t.row), t.tile) << "(" << t.column << "," << t.row << ")";
  }
  Mismatches row1, waterRows, shoreRows;
  for (int column = 1; column <= kOverworldColumns; ++column) {
    const int expected = column >= 7 && column <= 12 ? kGrass : column == 13 ? kRock : kWater;
    if (w.Tile(column, 1) != expected) row1.Add(Cell(column, 1) + " holds " + std::to_string(w.Tile(column, 1)));
  }
  EXPECT_EQ(row1.count, 0) << "row 1 is water but for grass at 7..12 and a rock at 13: " << row1.first;
  for (int row : {52, 53, 54, 55, 56, 85}) {
    for (int column = 1; column <= kOverworldColumns; ++column) {
      // Only tile 6 passes here. Tile 13, which IsWater also accepts, would count as a mismatch;
      // the check of rows 83 and 84 takes both.
      if (w.Tile(column, row) != kWater) waterRows.Add(Cell(column, row) + " holds " + std::to_string(w.Tile(column, row)));
    }
  }
  EXPECT_EQ(waterRows.count, 0) << "rows 52..56 and 85 are all water: " << waterRows.first;
  for (int row : {83, 84}) {
    for (int column = 1; column <= kOverworldColumns; ++column) {
      const int tile = w.Tile(column, row);
      if (!IsWater(tile) && tile != 47 && !(tile >= 54 && tile <= 57)) {
        shoreRows.Add(Cell(column, row) + " holds " + std::to_string(tile));
      }
    }
  }
  EXPECT_EQ(shoreRows.count, 0) << "rows 83 and 84 hold only water and mountains: " << shoreRows.first;
}

TEST(OverworldTable, KeepsTheNorthernAndSouthernLandsApart) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  std::vector<CellPos> north;
  // Walks from all passable cells of rows 1 to 51 at once, so northern pockets cut off from each
  // other are covered too. Rows 52 to 56 are the water between, and rows 57 to 82 are the land
  // that must stay out of reach.
  for (int row = 1; row <= 51; ++row) {
    for (int column = 1; column <= kOverworldColumns; ++column) {
      if (w.grid.Passable({column, row})) north.push_back({column, row});
    }
  }
  Mismatches joined;
  for (CellPos c : Walk(w.grid, north, WalkRules{})) {
    if (c.row >= 57 && c.row <= 82) joined.Add(Describe(c));
  }
  EXPECT_EQ(joined.count, 0) << "the north reaches the south at " << joined.first;
}

TEST(OverworldTable, HidesTheWoodsEntranceInTrees) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  // The cell (46, 33) and its four straight neighbours; the diagonal ones are not checked.
  for (CellPos c : {CellPos{46, 33}, {45, 33}, {47, 33}, {46, 32}, {46, 34}}) {
    EXPECT_EQ(w.Tile(c.column, c.row), kTree) << Describe(c);
  }
}

TEST(OverworldTable, LetsTheSouthernLandReachRows81And82AtTheWesternShore) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  const auto south = Walk(w.grid, {{51, 79}}, WalkRules{});  // the arrival from the dwarf cave
  for (int row : {81, 82}) {
    // The walk has a single start, so a cell that is passable but cut off from the arrival fails
    // as well.
    for (int column = 2; column <= 4; ++column) {
      EXPECT_TRUE(south.count({column, row})) << "(" << column << "," << row << ") is not walkable land of the south";
    }
  }
}

TEST(OverworldTable, PutsTheFirstBridgeNoticeInAGapOfALineOfWater) {
  const Overworld& w = World();
  ASSERT_TRUE(w.ok) << w.error;
  const CellPos gap{8, 10};  // view (4, -2)
  EXPECT_TRUE(w.grid.Passable(gap));
  EXPECT_TRUE(IsWater(w.Tile(7, 10)) && IsWater(w.Tile(9, 10))) << "water on both sides of the gap";
  EXPECT_TRUE(w.grid.Passable({8, 9}) && w.grid.Passable({8, 11})) << "a way through the gap from north to south";
}

// One test per area: the placement rules over the shipped map.
class AreaMap : public testing::TestWithParam<std::size_t> {};

TEST_P(AreaMap, KeepsThePlacementRules) {
  const AreaRecord& area = AllAreaRecords()[GetParam()];
  WorldGrid grid;
  std::string error;
  // An empty mapFile means the area lies on the overworld table and has no map file to load.
  if (area.mapFile.empty()) {
    ASSERT_TRUE(LoadOverworldGrid(OverworldTableText(), grid, error)) << error;
  } else {
    ASSERT_TRUE(LoadShippedMap(GAME_DIR, area.mapFile, grid, error)) << error;
  }
  const auto faults = CheckAreaRules(area, grid);
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// The parameter is an index into the records, so a new record gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Shipped, AreaMap, testing::Range(std::size_t{0}, AllAreaRecords().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                           // The name is cut at the dot, so town1.map gives town1. Test names must
                           // be unique, so two records may not share a map file, nor may two have
                           // an empty one.
                           const auto file = AllAreaRecords()[param.param].mapFile;
                           return file.empty() ? std::string("overworld") : std::string(file.substr(0, file.find('.')));
                         });

}  // namespace
