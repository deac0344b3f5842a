// Where things happen in each area, as view origins (ViewY, ViewX): the views
// the hero arrives at, the step triggers and the talk positions. The hero then
// stands on map cell (ViewX + 10, ViewY + 6). The content check and the atlas
// prove and draw the maps against this table.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct ViewPosition {
  int viewY;
  int viewX;
  std::string_view label;
  int column() const { return viewX + 10; }
  int row() const { return viewY + 6; }
};

struct AreaPlaces {
  int areaId;
  std::string_view mapFile;  // file of the maps folder, "" for the overworld
  std::vector<ViewPosition> entries;
  std::vector<ViewPosition> steps;
  std::vector<ViewPosition> talks;
};

// The area of the title menu's backdrop map, on which no hero walks.
inline constexpr int kTitleBackdropArea = 99;

// Every area the game can show, the title backdrop included.
std::span<const AreaPlaces> AllAreaPlaces();

// Whether a step trigger takes the hero to another area (or view); the two
// bridge notices and the locked door leave him where he is.
bool IsAreaChange(const ViewPosition& step);

// The Giant Snake's zone in the gold caves: ViewX 34, ViewY 4..11.
inline constexpr int kSnakeZoneViewX = 34;
inline constexpr int kSnakeZoneFirstViewY = 4;
inline constexpr int kSnakeZoneLastViewY = 11;
