// What a tile number means: the image it draws and whether it blocks.
#pragma once

#include "game/areas.h"

#include <array>
#include <string_view>

// The image of a tile number, by image name. Two kinds of tile have none:
// tile 0 draws the current area's background, tile 10 draws nothing, and the
// numbers without an image of their own draw the filler.
enum class TileDrawing { Image, AreaBackground, Nothing, Filler };

struct TileLook {
  TileDrawing drawing;
  std::string_view image;  // for TileDrawing::Image
};

TileLook LookOfTile(int tile);

// Tile 0's image in an area ("" for black).
std::string_view AreaBackgroundImage(int areaId);

// The images the numbers without one of their own draw: grass where the
// area's FillerIsGrass, water elsewhere.
inline constexpr std::string_view kGrassFiller = "grass";
inline constexpr std::string_view kWaterFiller = "Water";

// The image a tile number draws in an area, "" for none (black, or the
// screen left as it was for tile 10).
std::string_view TileImageName(int tile, int areaId, bool fillerIsGrass);

// Blocked sets: a map file's tiles, and the overworld table's.
bool IsMapFileBlocked(int tile);
bool IsOverworldBlocked(int tile);
