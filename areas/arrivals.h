// The views the hero arrives at in each area. Each is an entry of its area's
// record and the destination of the exits that lead there, written once here.
#pragma once

#include <string_view>

#include "game/areas.h"
#include "game/view_position.h"

// The map files of the areas, as the maps folder holds them.
namespace mapfile {

inline constexpr std::string_view kFirstTown = kNewGameMapFile;
inline constexpr std::string_view kSecondTown = "Town2.map";
inline constexpr std::string_view kGoldCaves = "Cave1.map";
inline constexpr std::string_view kSafeCaves = "Cave1b.map";
inline constexpr std::string_view kWoods = "woods1.map";
inline constexpr std::string_view kCastleTown = "ctown.map";
inline constexpr std::string_view kCastle = "casmain.map";
inline constexpr std::string_view kInnerCastle = "castle1.map";
inline constexpr std::string_view kDwarfCave = "cave2.map";
inline constexpr std::string_view kDwarfCity = "dwcit.map";
inline constexpr std::string_view kGraveyard = "gravey.map";

}  // namespace mapfile

namespace arrival {

// The first town.
inline constexpr ViewPos kTownFromOverworld = YX(22, 3);
inline constexpr ViewPos kInnBed = YX(10, 15);
// The overworld.
inline constexpr ViewPos kFromDwarfCave = YX(73, 41);
inline constexpr ViewPos kFromGoldCaves = YX(0, 23);
inline constexpr ViewPos kFromCastleTown = YX(31, 11);
inline constexpr ViewPos kFromFirstTown = YX(1, -3);
inline constexpr ViewPos kFromSecondTown = YX(42, 0);
inline constexpr ViewPos kFromWoods = YX(28, 36);
// The second town.
inline constexpr ViewPos kSecondTownFromOverworld = YX(21, 16);
// The gold caves, before and after the snake.
inline constexpr ViewPos kCavesFromOverworld = YX(23, 27);
inline constexpr ViewPos kPushedBackFromDoor = YX(8, 26);
// The woods.
inline constexpr ViewPos kWoodsFromOverworld = YX(47, 3);
// The castle town.
inline constexpr ViewPos kCastleTownFromCastle = YX(-4, 16);
inline constexpr ViewPos kCastleTownFromGraveyardUpper = YX(10, 38);
inline constexpr ViewPos kCastleTownFromGraveyardLower = YX(11, 38);
// The castle's main map.
inline constexpr ViewPos kCastleFromCastleTown = YX(21, 16);
inline constexpr ViewPos kCastleFromInnerCastle = YX(17, 15);
// The inner castle.
inline constexpr ViewPos kInnerCastleFromCastle = YX(23, 15);
// The dwarf cave.
inline constexpr ViewPos kDwarfCaveFromOverworld = YX(15, -7);
// The dwarf city.
inline constexpr ViewPos kDwarfCityFromCaveUpper = YX(21, -7);
inline constexpr ViewPos kDwarfCityFromCaveLower = YX(22, -7);
// The graveyard.
inline constexpr ViewPos kGraveyardFromTownUpper = YX(7, -7);
inline constexpr ViewPos kGraveyardFromTownLower = YX(8, -7);

}  // namespace arrival
