// The areas by number, as AreaId holds them, and the places the program
// starts a game or a title menu at. The area records (areas/) hold the rest.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data_files.h"
#include "game/view_position.h"

inline constexpr int kFirstTownArea = 1;
inline constexpr int kOverworldArea = 2;
inline constexpr int kSecondTownArea = 3;
inline constexpr int kGoldCavesArea = 4;  // while the Giant Snake lives
inline constexpr int kSafeCavesArea = 5;  // the gold caves after the snake
inline constexpr int kWoodsArea = 6;
inline constexpr int kCastleTownArea = 7;
inline constexpr int kCastleArea = 8;
inline constexpr int kInnerCastleArea = 9;
inline constexpr int kDwarfCaveArea = 10;
inline constexpr int kDwarfCityArea = 12;  // the dwarf city and the graveyard share it
inline constexpr int kTitleBackdropArea = 99;

// A new game begins in the first town's map at this view.
inline constexpr std::string_view kNewGameMapFile = "town1.map";
inline constexpr ViewPos kNewGameView = YX(3, 3);
// The title menu is drawn over this map, which no hero walks.
inline constexpr std::string_view kTitleBackdropMapFile = "ma.map";
inline constexpr ViewPos kTitleBackdropView = YX(3, 3);

// The areas whose tile 0 draws an image of its own; in every other area it
// draws black.
struct AreaBackground {
  int areaId;
  std::string_view image;
};
inline constexpr std::array<AreaBackground, 5> kAreaBackgrounds = {{
    {kFirstTownArea, "grass"},
    {kOverworldArea, "Water"},
    {kSecondTownArea, "sand"},
    {kGoldCavesArea, "moun1"},
    {kSafeCavesArea, "moun1"},
}};
