// The placement rules every shipped map must keep, proven by walking the real
// grid with the game's move rule: a step goes onto a neighbouring cell only
// when that cell's passable flag is -1. Used by the content check and the atlas.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <span>

#include "areas/area_record.h"
#include "tools/content/world_grid.h"

// The cell the hero stands on at a view origin.
CellPos HeroCell(ViewPos view);

// The cells of a trigger: one, or every cell of a zone.
std::vector<CellPos> TriggerCells(const Trigger& trigger);

struct WalkRules {
  std::set<CellPos> stops;  // entered but never left on foot: area changes, a zone's battle, the door without its key
};

// Every cell the hero can reach from `from` by steps; a stop is reached but
// not walked on from. The start cells are included.
std::set<CellPos> Walk(const WorldGrid& grid, const std::vector<CellPos>& from, const WalkRules& rules);

// The cells of a view that are tested or shown with the hero on `cell` lie
// inside the grid (the view's kViewColumns x kViewRows cells; every cell a step
// tests is among them).
bool ViewInsideGrid(CellPos cell);

// Tiles that someone can be talking to: people, signs, counters, objects. On
// the overworld any blocked land cell can stand for a signpost.
bool IsTalkPartner(int tile, bool overworld);

// Checks one area's map against its entries and triggers. Positions marked
// unreachable by design (the overworld hides the woods' entrance among trees)
// are exempt from the walking rules. `world` is where exits lead: an arrival
// must lie by the exit that leads back where the hero came from. Returns one
// line per broken rule, e.g.
// "Cave1.map: talk 'trapped worker' at (23,3) cannot be reached from the entries".
std::vector<std::string> CheckAreaRules(const AreaRecord& area, const WorldGrid& grid,
                                        std::span<const AreaRecord> world = AllAreaRecords());
