/*
 * Answers two separate questions about a tile number from constant tables: which picture it shows
 * and whether it blocks. For the picture, LookOfTile sorts the number into one of four cases, and
 * TileImageName turns that case into an image name using the area and the filler. The blocking
 * tests never consult the image table, so a new tile may need an entry in each.
 */
#include "world/tile_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Tile numbers with an image of their own. Tiles -6 and 36 name the two image
// arrays no file fills; they have no picture and are drawn as the filler.
constexpr std::array<std::pair<int, std::string_view>, 85> kTileImages = {{
    {-9, "boat"},   {-8, "Fman"},   {-4, "f4"},     {-3, "f3"},    {-2, "f2"},     {-1, "f1"},
    {1, "Gobl2"},   {2, "tree1"},   {3, "grass"},   {4, "sf3"},    {5, "rock1"},   {6, "Water"},
    {7, "tman1"},   {8, "Wall"},    {9, "wall2"},   {11, "Cave"},  {12, "hgr"},    {13, "Water"},
    {14, "t1"},     {15, "t2"},     {16, "t3"},     {17, "t4"},    {18, "tw4"},    {19, "sf2"},
    {20, "tw1"},    {21, "tw2"},    {22, "tw3"},    {23, "wall1"}, {24, "floor"},  {25, "tw5"},
    {26, "th"},     {27, "tw6"},    {28, "iman"},   {29, "man"},   {30, "wind"},   {31, "man2"},
    {32, "bed1"},   {33, "bed2"},   {34, "tman2"},  {35, "town1"}, {37, "plant"},  {38, "table"},
    {39, "dwarf1"}, {40, "sand"},   {41, "palm"},   {43, "prie"},  {44, "carpet"}, {45, "book"},
    {46, "Town2"},  {47, "moun1"},  {48, "vilj"},   {49, "vilman"}, {50, "ww"},    {51, "ww2"},
    {52, "Hman"},   {54, "moun2"},  {55, "moun3"},  {56, "moun4"}, {57, "moun5"},  {58, "mogo"},
    {59, "Bong"},   {60, "Worker"}, {61, "HDo"},    {62, "Snake1"}, {63, "Snake2"}, {64, "Sign"},
    {65, "Bman"},   {66, "Sman"},   {67, "gl"},     {68, "cas1"},  {69, "cas3"},   {70, "cas4"},
    {71, "cas5"},   {72, "swamp"},  {73, "Bush"},   {74, "git"},   {75, "viu"},    {76, "www"},
    {77, "hole"},   {78, "king"},   {79, "fl2"},    {80, "dwarf2"}, {81, "gst"},   {82, "t2mm"},
    {99, "black"},
}};

// Blocking does not follow the picture: 6 and 13 both draw "Water", yet only 6 blocks here, while
// both block in the overworld list.
constexpr std::array kMapFileBlocked = {-8, -4, -3, -2, -1, 1,  2,  5,  6,  7,  8,  9,  14, 15, 16, 17, 20, 21,
                                        22, 23, 26, 28, 29, 30, 31, 32, 33, 34, 38, 39, 41, 43, 45, 47, 49, 50,
                                        51, 58, 60, 62, 63, 64, 66, 67, 73, 75, 76, 78, 80, 81, 82};

constexpr std::array kOverworldBlocked = {1, 2, 4, 5, 6, 7, 8, 12, 13, 41, 47, 54, 55, 56, 57, 64, 68, 69, 70, 71, 73};

// A template because the two lists differ in length and so in type. The search is linear, so they
// need not stay sorted.
template <typename Set>
bool Contains(const Set& set, int tile) {
  return std::find(set.begin(), set.end(), tile) != set.end();
}

}  // namespace

TileLook LookOfTile(int tile) {
  // 0 and 10 have no row in the table; without these two tests they would be drawn as filler.
  if (tile == 0) return {TileDrawing::AreaBackground, {}};
  if (tile == 10) return {TileDrawing::Nothing, {}};
  for (const auto& [number, image] : kTileImages) {
    if (number == tile) return {TileDrawing::Image, image};
  }
  // Unlisted numbers such as 42 or 53 end here too, so an unknown tile is drawn rather than
  // refused.
  return {TileDrawing::Filler, {}};
}

std::string_view AreaBackgroundImage(int areaId) {
  for (const AreaBackground& a : kAreaBackgrounds) {
    if (a.areaId == areaId) return a.image;
  }
  // An area without a background gives an empty name, just as tile 10 does in TileImageName.
  return "";
}

bool IsMapFileBlocked(int tile) { return Contains(kMapFileBlocked, tile); }

bool IsOverworldBlocked(int tile) { return Contains(kOverworldBlocked, tile); }

std::string_view TileImageName(int tile, int areaId, bool fillerIsGrass) {
  const TileLook look = LookOfTile(tile);
  switch (look.drawing) {
    case TileDrawing::Image: return look.image;
    case TileDrawing::AreaBackground: return AreaBackgroundImage(areaId);
    case TileDrawing::Nothing: return {};
    // Leaves the switch for the shared return: tile 36 gives kGrassFiller or kWaterFiller
    // depending on the flag.
    case TileDrawing::Filler: break;
  }
  return fillerIsGrass ? kGrassFiller : kWaterFiller;
}
