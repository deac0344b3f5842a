/*
 * Checks how map data becomes grid cells, how the hero moves over them and how the view is drawn.
 * Tests in the base fixture write small map files into the game's own folder or fill its table
 * text, load them, then read back cells, view position and area. The derived fixture also sets the
 * variables and loads the tiles, since its tests draw and then compare single pixels with the
 * colour of a named fixture image. The hero has no position of his own here: his cell follows from
 * the view, ten columns right of ViewX and six rows below ViewY, so a step shows up as a change of
 * the view.
 */
#include <gtest/gtest.h>

#include "assets/image_list.h"

#include <cstring>

#include "assets/image_bank.h"
#include "platform/screen.h"
#include "rpg/progression.h"
#include "tests/support/test_game.h"
#include "world/map_files.h"
#include "world/movement.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

struct WorldTest : ::testing::Test {
  TestGame t;
  Game& g = t.g;
  void SetUp() override { SetScreenMode(g, ModeGraphics256); }
  void Write(const std::string& name, const std::string& text) { t.folder.Write("maps/" + name, text); }
  MapCell Cell(int column, int row) const { return g.WorldMap.Read(column, row); }
};

TEST_F(WorldTest, LoadMapFillsCellsWithTheirPassabilityWhateverSeparatesTheNumbers) {
  // The counts come first, rows before columns, then the cells row by row: 2,3 means two rows of
  // three, so 64 lands in column 1 of row 2.
  for (const std::string& text : {std::string("2,3\r\n1,0,3\r\n64,10,-1\r\n"), std::string("2 3 1 0 3 64 10 -1"),
                                  std::string("2\r\n3\r\n1\r\n0\r\n3\r\n64\r\n10\r\n-1\r\n")}) {
    TestGame fresh;
    // A marker just right of the three loaded columns; it must survive, as loading writes only the
    // cells the file counts.
    fresh.g.WorldMap.At(4, 1) = MapCell{77, -1};
    fresh.folder.Write("maps/small.map", text);
    // The file is written in lower case with a forward slash, so the load also has to match the
    // name whatever its case and separator. The view row, 7, is passed before the view column, -4.
    LoadMap(fresh.g, "maps\\SMALL.map", 5, 7, -4, 1);
    struct Expect { int column, row, tile, passable; };
    for (const Expect& e : {Expect{1, 1, 1, 0}, Expect{2, 1, 0, -1}, Expect{3, 1, 3, -1}, Expect{1, 2, 64, 0},
                            Expect{2, 2, 10, -1}, Expect{3, 2, -1, 0}, Expect{4, 1, 77, -1}, Expect{1, 3, 0, 0}}) {
      EXPECT_EQ(fresh.g.WorldMap.Read(e.column, e.row).tile, e.tile) << e.column << "," << e.row;
      EXPECT_EQ(fresh.g.WorldMap.Read(e.column, e.row).passable, e.passable) << e.column << "," << e.row;
    }
    EXPECT_EQ(fresh.g.AreaId, 5);
    EXPECT_EQ(fresh.g.ViewY, 7);
    EXPECT_EQ(fresh.g.ViewX, -4);
    EXPECT_EQ(fresh.g.MapRows, 2);
    EXPECT_EQ(fresh.g.MapColumns, 3);
    EXPECT_TRUE(fresh.g.files.channels.empty());
  }
}

TEST_F(WorldTest, OnlyFlagOneMakesGrassTheFiller) {
  Write("a.map", "1,1,3");
  for (const auto& [flag, grass] : {std::pair{1, -1}, std::pair{0, 0}, std::pair{2, 0}}) {
    LoadMap(g, "maps\\a.map", 1, 0, 0, flag);
    EXPECT_EQ(g.FillerIsGrass, grass) << flag;
  }
}

TEST_F(WorldTest, CountsBeyondTheGridAreRefused) {
  // One case too many rows, one too many columns, one a negative count. Each gets a fresh game,
  // because a refused load ends the run and still leaves its area number behind.
  for (const char* text : {"86,1,3", "1,86,3", "-1,2,3"}) {
    TestGame fresh;
    fresh.folder.Write("maps/big.map", text);
    EXPECT_EQ(RunToEnd([&] { LoadMap(fresh.g, "maps\\big.map", 3, 0, 0, 1); }).exitCode, 5) << text;
    EXPECT_EQ(fresh.g.AreaId, 3) << "the area changed before the file was read";
  }
}

TEST_F(WorldTest, AShortMapFileRunsPastItsEnd) {
  // Two rows of two need four cells, but only three follow the counts.
  Write("short.map", "2,2,3,3,3");
  EXPECT_EQ(RunToEnd([&] { LoadMap(g, "maps\\short.map", 1, 0, 0, 1); }).exitCode, 62);
}

TEST_F(WorldTest, OverworldRowsAreCutEvery59NumbersAndTheRestIsKept) {
  // 3 rows of 59 columns written as lines of 60, 58 and 59 numbers.
  std::string table = "3,59\r\n";
  std::vector<int> numbers;
  for (int i = 0; i < 3 * 59; ++i) numbers.push_back(i % 7 == 0 ? 6 : 3);
  // Index 59 is the sixtieth number, so it stands last on the first text line, which holds 60.
  // Cutting rows at line ends would put it in column 60 of row 1; counting 59 to a row puts it at
  // the start of row 2.
  numbers[59] = 35;  // row 2, column 1
  std::size_t at = 0;
  for (int lineLength : {60, 58, 59}) {
    for (int k = 0; k < lineLength; ++k) table += std::to_string(numbers[at++]) + (k + 1 < lineLength ? "," : "\r\n");
  }
  g.table.items = table;
  // Markers outside the table's cells, which start at column 1, row 1 and end at column 59.
  g.WorldMap.At(60, 1) = MapCell{2, 0};
  g.WorldMap.At(0, 0) = MapCell{9, -1};
  LoadOverworld(g, 1, -3);
  EXPECT_EQ(Cell(1, 2).tile, 35);
  EXPECT_EQ(Cell(1, 2).passable, -1);
  EXPECT_EQ(Cell(1, 1).tile, 6);
  EXPECT_EQ(Cell(1, 1).passable, 0);
  EXPECT_EQ(Cell(60, 1).tile, 2) << "columns beyond 59 keep their cells";
  EXPECT_EQ(Cell(0, 0).tile, 9);
  EXPECT_EQ(g.AreaId, 2);
  EXPECT_EQ(g.FillerIsGrass, 0);
  EXPECT_EQ(g.ViewY, 1);
  EXPECT_EQ(g.ViewX, -3);
  const MapGrid before = g.WorldMap;
  LoadOverworld(g, 1, -3);
  EXPECT_EQ(std::memcmp(&before, &g.WorldMap, sizeof before), 0) << "loading twice gives the same grid";
}

TEST_F(WorldTest, ZeroFromAFileIsPassableButANeverWrittenCellBlocks) {
  // Both cells hold tile 0, which an untouched cell holds too. Only the passable field tells them
  // apart, so movement must go by that field and not by the tile number.
  Write("z.map", "1,2,0,0");
  LoadMap(g, "maps\\z.map", 1, -5, -9, 1);  // hero on cell (1, 1)
  MoveRight(g);
  EXPECT_EQ(g.ViewX, -8) << "onto (2, 1), a tile 0 from the file";
  MoveRight(g);
  EXPECT_EQ(g.ViewX, -8) << "(3, 1) was never written";
  MoveUp(g);
  EXPECT_EQ(g.ViewY, -5);
}

TEST_F(WorldTest, MovesTurnToggleAndStepOnlyOntoPassableCells) {
  Write("m.map", "3,3,3,3,3,3,5,3,3,3,3");
  LoadMap(g, "maps\\m.map", 1, -5, -9, 1);  // hero on (1, 1)
  g.StepFrame = 1;
  struct Step { void (*move)(Game&); int facing, viewY, viewX, frame; };
  // The steps build on each other, so their order matters. From (1, 1) the hero goes right to (2,
  // 1), is stopped by the rock below, goes back left, then down and up again. The blocked step
  // still turns him and changes the frame from 2 to 1, while the view stays.
  for (const Step& s : {Step{MoveRight, 3, -5, -8, 2}, Step{MoveDown, 2, -5, -8, 1} /* (2,2) is rock */,
                        Step{MoveLeft, 4, -5, -9, 2}, Step{MoveDown, 2, -4, -9, 1}, Step{MoveUp, 1, -5, -9, 2}}) {
    s.move(g);
    EXPECT_EQ(g.Facing, s.facing);
    EXPECT_EQ(g.ViewY, s.viewY);
    EXPECT_EQ(g.ViewX, s.viewX);
    EXPECT_EQ(g.StepFrame, s.frame);
  }
  g.StepFrame = 3;
  MoveRight(g);
  EXPECT_EQ(g.StepFrame, 3) << "a frame other than 1 or 2 stays";
}

struct ViewTest : WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    InitVars(g);
    LoadTiles(g);
  }
  // Looks the expected colour up by image name, so the tests need not know the order of the image
  // list.
  int Colour(std::string_view image) const { return FixtureImageColour(ImageIndex(image)); }
};

TEST_F(ViewTest, TileZeroShowsTheAreaBackground) {
  struct Case { int area; std::string_view image; };
  for (const Case& c : {Case{1, "grass"}, Case{2, "Water"}, Case{3, "sand"}, Case{4, "moun1"}, Case{5, "moun1"},
                        Case{10, "black"}, Case{12, "black"}, Case{99, "black"}}) {
    g.AreaId = static_cast<std::int16_t>(c.area);
    DrawTile(g, 2, 3, 0);
    EXPECT_EQ(t.Pixel(2 * kTilePixels + 5, 3 * kTilePixels + 5), Colour(c.image)) << c.area;
  }
}

TEST_F(ViewTest, TilesWithoutAnImageDrawTheFillerAndTenDrawsNothing) {
  // Both fillers are drawn into the same cell, so the second must fully replace the first at the
  // tested pixel.
  for (int tile : {42, 200, -6, 36, -7, 53, 90}) {
    g.FillerIsGrass = -1;
    DrawTile(g, 0, 0, tile);
    EXPECT_EQ(t.Pixel(7, 7), Colour("grass")) << tile;
    g.FillerIsGrass = 0;
    DrawTile(g, 0, 0, tile);
    EXPECT_EQ(t.Pixel(7, 7), Colour("Water")) << tile;
  }
  // A marker colour under the cell: tile 10 must leave it, and tile 78 then covers it, which shows
  // that drawing does reach this spot.
  FillBox(g, kTilePixels, 0, 2 * kTilePixels - 1, kTilePixels - 1, 222);
  DrawTile(g, 1, 0, 10);
  EXPECT_EQ(t.Pixel(kTilePixels + 4, 5), 222);
  DrawTile(g, 1, 0, 78);
  EXPECT_EQ(t.Pixel(kTilePixels + 4, 5), Colour("king"));
  DrawTile(g, 1, 0, 13);
  EXPECT_EQ(t.Pixel(kTilePixels + 4, 5), Colour("Water")) << "6 and 13 share one image";
}

TEST_F(ViewTest, HeroIsDrawnThroughItsMaskOnePixelLow) {
  // The hero's cell in the view, and the sprite's row as InitVars sets it.
  constexpr int kHeroX = kHeroColumnOffset * kTilePixels, kHeroCellY = kHeroRowOffset * kTilePixels;
  // Six rows of 16 pixels above the hero's cell make 96, plus the one pixel the sprite sits lower.
  constexpr int kSpriteY = 97;
  g.WorldMap.At(3, 3) = MapCell{3, -1};
  g.AreaId = 1;
  struct Case { int facing, frame; std::string_view sprite; };
  // The last case has frame 3, which shows the same picture as frame 2.
  for (const Case& c : {Case{1, 1, "guyu1"}, Case{2, 2, "guyd2"}, Case{3, 1, "guyr1"}, Case{4, 2, "guyl2"},
                        Case{2, 3, "guyd2"}}) {
    g.Facing = static_cast<std::int16_t>(c.facing);
    g.StepFrame = static_cast<std::int16_t>(c.frame);
    RedrawScene(g);
    // The fixture sprite is an 8x8 square at offset (4, 4); around it the tile shows.
    EXPECT_EQ(t.Pixel(kHeroX + 4, kSpriteY + 4), Colour(c.sprite)) << c.sprite;
    // The square covers offsets 4 to 11, so this is its last pixel and offset 12 below is already
    // tile.
    EXPECT_EQ(t.Pixel(kHeroX + 11, kSpriteY + 11), Colour(c.sprite)) << c.sprite;
    EXPECT_EQ(t.Pixel(kHeroX + 4, kHeroCellY + 4), Colour("grass")) << "the sprite is one pixel lower than its cell";
    EXPECT_EQ(t.Pixel(kHeroX + 4, kSpriteY + 12), Colour("grass"));
    EXPECT_EQ(t.Pixel(kHeroX, kHeroCellY + 4), Colour("grass"));
  }
  g.Facing = 5;
  // Cleared first, so that the sprite of the previous case cannot be taken for a new one.
  FillBox(g, 0, 0, 319, 199, 0);
  DrawPlayer(g);
  EXPECT_EQ(t.Pixel(kHeroX + 5, kSpriteY + 5), 0) << "no such direction: nothing drawn";
}

TEST_F(ViewTest, RedrawLeavesTheBottomRowsAndReadsOutsideTheGridAsTileZero) {
  FillBox(g, 0, kViewRows * kTilePixels, 319, 199, 77);
  g.AreaId = 2;
  g.ViewX = 70;  // columns 70..89: 86..89 lie beyond the grid
  g.ViewY = 80;
  RedrawScene(g);
  EXPECT_EQ(t.Pixel(0, 195), 77);
  // The bottom right cell lies in column 89, outside the grid, so its read has to give tile 0
  // rather than touch memory past the end.
  EXPECT_EQ(t.Pixel((kViewColumns - 1) * kTilePixels + 3, (kViewRows - 1) * kTilePixels + 3), Colour("Water"))
      << "tile 0 of area 2";
}

}  // namespace
