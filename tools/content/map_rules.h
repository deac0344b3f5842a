// The placement rules every shipped map must keep, proven by walking the real
// grid with the game's move rule: a step goes onto a neighbouring cell only
// when that cell's passable flag is -1. Used by the content check and the atlas.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "areas/places.h"
#include "tools/content/world_grid.h"

// The cell the hero stands on at a view origin: (ViewX + 10, ViewY + 6).
CellPos HeroCell(const ViewPosition& view);

// The overworld hides the woods' entrance among trees, so the woods are never
// entered by walking; their way in and way back are exempt from the walking
// rules (the overworld check proves the trees instead).
bool IsUnreachableByDesign(const AreaPlaces& area, const ViewPosition& position);
// The area no game reaches for that reason: the woods.
bool IsAreaUnreachableByDesign(const AreaPlaces& area);

// The eight cells of the Giant Snake's zone in the gold caves.
std::vector<CellPos> SnakeZoneCells();

struct WalkRules {
  std::set<CellPos> stops;  // entered but never left on foot: area changes, the snake, the door without its key
};

// Every cell the hero can reach from `from` by steps; a stop is reached but
// not walked on from. The start cells are included.
std::set<CellPos> Walk(const WorldGrid& grid, const std::vector<CellPos>& from, const WalkRules& rules);

// The cells of a view that are tested or shown with the hero on `cell` lie
// inside the grid (the view's 20x12 cells; every cell a step tests is among them).
bool ViewInsideGrid(CellPos cell);

// Tiles that someone can be talking to: people, signs, counters, objects. On
// the overworld any blocked land cell can stand for a signpost.
bool IsTalkPartner(int tile, bool overworld);

// Checks one area's map against its entries, step triggers and talk positions.
// Returns one line per broken rule, e.g.
// "Cave1.map: talk 'trapped worker' at (23,3) cannot be reached from the entries".
std::vector<std::string> CheckAreaRules(const AreaPlaces& area, const WorldGrid& grid);
