// Every area record: its number, its map, where the hero arrives, its triggers.
#include "areas/area_parts.h"
#include "areas/arrivals.h"

// The table is built on the first call, when the list functions of the areas run, and is then kept
// for the life of the program, so spans and pointers into it stay valid. Those functions must not
// call back in here: that would re-enter the static while it is still being set up.
std::span<const AreaRecord> AllAreaRecords() {
  using namespace arrival;
  // A record's trailing true is printsViewOriginFirst, while the one inside the "from the woods"
  // entry is unreachableByDesign. Two records carry kDwarfCityArea, the dwarf city ahead of the
  // graveyard, and that order decides which one a search by number finds.
  static const std::vector<AreaRecord> records = {
      {kFirstTownArea, mapfile::kFirstTown,
       {{"new game", kNewGameView}, {"from the overworld", kTownFromOverworld}, {"inn bed", kInnBed}},
       FirstTownTriggers(), true},
      {kOverworldArea, "",
       {{"from the dwarf cave", kFromDwarfCave},
        {"from the gold caves", kFromGoldCaves},
        {"from the castle town", kFromCastleTown},
        {"from the first town", kFromFirstTown},
        {"from the second town", kFromSecondTown},
        {"from the woods", kFromWoods, true}},
       OverworldTriggers(), true},
      {kSecondTownArea, mapfile::kSecondTown, {{"from the overworld", kSecondTownFromOverworld}},
       SecondTownTriggers()},
      {kGoldCavesArea, mapfile::kGoldCaves,
       {{"from the overworld", kCavesFromOverworld}, {"pushed back from the door", kPushedBackFromDoor}},
       GoldCavesTriggers()},
      {kSafeCavesArea, mapfile::kSafeCaves, {{"from the overworld", kCavesFromOverworld}}, SafeCavesTriggers()},
      {kWoodsArea, mapfile::kWoods, {{"from the overworld", kWoodsFromOverworld}}, WoodsTriggers()},
      {kCastleTownArea, mapfile::kCastleTown,
       {{"from the castle", kCastleTownFromCastle},
        {"from the graveyard", kCastleTownFromGraveyardUpper},
        {"from the graveyard", kCastleTownFromGraveyardLower}},
       CastleTownTriggers()},
      {kCastleArea, mapfile::kCastle,
       {{"from the castle town", kCastleFromCastleTown}, {"from the inner castle", kCastleFromInnerCastle}},
       CastleTriggers()},
      {kInnerCastleArea, mapfile::kInnerCastle, {{"from the castle", kInnerCastleFromCastle}},
       InnerCastleTriggers()},
      {kDwarfCaveArea, mapfile::kDwarfCave, {{"from the overworld", kDwarfCaveFromOverworld}}, DwarfCaveTriggers()},
      {kDwarfCityArea, mapfile::kDwarfCity,
       {{"from the dwarf cave", kDwarfCityFromCaveUpper}, {"from the dwarf cave", kDwarfCityFromCaveLower}},
       DwarfCityTriggers()},
      {kDwarfCityArea, mapfile::kGraveyard,
       {{"from the castle town", kGraveyardFromTownUpper}, {"from the castle town", kGraveyardFromTownLower}},
       DwarfCityTriggers()},
      {kTitleBackdropArea, kTitleBackdropMapFile, {{"title backdrop", kTitleBackdropView}}, {}},
  };
  return records;
}

// Scans in table order and stops at the first match. For kDwarfCityArea that is the dwarf city's
// record even while the graveyard map is loaded: its triggers hold for both maps, its mapFile and
// entries do not.
const AreaRecord* AreaRecordFor(int areaId) {
  for (const AreaRecord& record : AllAreaRecords()) {
    if (record.areaId == areaId) return &record;
  }
  // Null means that no record has this number, so a caller has to test the pointer before using
  // it.
  return nullptr;
}
