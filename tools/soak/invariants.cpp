/*
 * Checks the game's state at an idle point and reports the first rule that fails, as a rule text
 * and a detail with the values found. The chain of waiting routines comes first, then the hero's
 * numbers and the area, and last the hero's cell, which is looked at only while a game is under
 * way.
 */
#include "tools/soak/invariants.h"

#include <algorithm>
#include <string_view>

#include "areas/area_record.h"
#include "game/view_position.h"
#include "rpg/progression.h"
#include "game/game.h"

namespace {

bool Waits(const Game& g, std::string_view routine) {
  return std::find(g.waiting.begin(), g.waiting.end(), routine) != g.waiting.end();
}

// The hero stands on a map only once a game is under way; the title's map is
// a backdrop with no hero on it.
bool HeroOnMap(const Game& g) { return Waits(g, "GameLoop") && !Waits(g, "TitleScreen"); }

bool KnownArea(int areaId) {
  return AreaRecordFor(areaId) != nullptr;
}

std::string Value(std::string_view name, int value) { return std::string(name) + " is " + std::to_string(value); }

}  // namespace

// Only the back of the chain counts, so a screen waiting on top of GameLoop is not a turn. The
// empty test must come first, as back() needs an element.
bool AtTurnLoop(const Game& g) { return !g.waiting.empty() && g.waiting.back() == "GameLoop"; }

// ShrinkScript compares the rule text to tell whether a shorter script breaks the same rule, so
// values that change from run to run belong in the detail.
BrokenCheck CheckInvariants(const Game& g) {
  if (g.waiting.empty()) return {"a routine waits on the keyboard", "nothing waits at an idle point"};
  const PlayerRecord& p = g.PlayerState;
  if (p.Hp > p.MaxHp) return {"Hp <= MaxHp", Value("Hp", p.Hp) + ", " + Value("MaxHp", p.MaxHp)};
  if (p.Mp > p.MaxMp) return {"Mp <= MaxMp", Value("Mp", p.Mp) + ", " + Value("MaxMp", p.MaxMp)};
  const std::pair<std::string_view, int> counts[] = {
      {"Gold", p.Gold},         {"Exp", p.Exp},           {"GreenHerbs", p.GreenHerbs},
      {"RedHerbs", p.RedHerbs}, {"BlueHerbs", p.BlueHerbs}, {"RedPotions", p.RedPotions},
  };
  for (const auto& [name, value] : counts) {
    if (value < 0) return {std::string(name) + " >= 0", Value(name, value)};
  }
  if (p.Level < 1 || p.Level > kLastLevel) {
    return {"Level within 1.." + std::to_string(kLastLevel), Value("Level", p.Level)};
  }
  if (!KnownArea(g.AreaId)) return {"AreaId is one of the game's areas", Value("AreaId", g.AreaId)};
  if (!HeroOnMap(g)) return {};

  // The hero's cell, under the middle of the view.
  const MapCellPos hero = YX(g.ViewY, g.ViewX).HeroCell();
  const int column = hero.column, row = hero.row;
  const std::string cell = "the hero's cell (" + std::to_string(column) + "," + std::to_string(row) + ")";
  // Must come before the Read below, which takes the cell as given.
  if (!MapGrid::Contains(column, row)) return {"the hero inside the grid", cell + " is outside it"};
  // Map cells count from 1: with 40 columns, 1 and 40 pass while 0 and 41 fail.
  if (column < 1 || column > g.MapColumns || row < 1 || row > g.MapRows) {
    return {"the hero inside the loaded map", cell + " is outside its " + std::to_string(g.MapColumns) + " columns and " +
                                                  std::to_string(g.MapRows) + " rows"};
  }
  if (g.WorldMap.Read(column, row).passable != -1) {
    return {"the hero on open ground", cell + " holds blocked tile " + std::to_string(g.WorldMap.Read(column, row).tile)};
  }
  return {};
}
