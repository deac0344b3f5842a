// The trigger lists of the area files, gathered into the records by
// area_table.cpp.
#pragma once

#include <span>

#include "areas/area_record.h"

std::span<const Trigger> FirstTownTriggers();    // first_town.cpp
std::span<const Trigger> OverworldTriggers();    // outer_areas.cpp
std::span<const Trigger> SecondTownTriggers();   // second_town.cpp
std::span<const Trigger> GoldCavesTriggers();    // gold_caves.cpp, while the Giant Snake lives
std::span<const Trigger> SafeCavesTriggers();    // gold_caves.cpp, after the snake
std::span<const Trigger> WoodsTriggers();        // outer_areas.cpp
std::span<const Trigger> CastleTownTriggers();   // outer_areas.cpp
std::span<const Trigger> CastleTriggers();       // outer_areas.cpp
std::span<const Trigger> InnerCastleTriggers();  // outer_areas.cpp
std::span<const Trigger> DwarfCaveTriggers();    // outer_areas.cpp
std::span<const Trigger> DwarfCityTriggers();    // outer_areas.cpp, the dwarf city and the graveyard
