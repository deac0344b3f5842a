// The one game object: every piece of state of a run, created zeroed, as the
// old program's globals were. Subsystem procedures take it by reference; the
// platform services take the Machine it is built on.
#pragma once

#include <cstdint>
#include <string>

#include "game/area_state.h"
#include "game/asset_state.h"
#include "game/player_state.h"
#include "game/world_state.h"
#include "platform/machine.h"

struct ShellState {
  std::string TurnKey;           // the key read at the start of this turn
  std::int16_t RedrawOnKey = 0;  // -1 once any arrow key was pressed in the run
};

struct Game : Machine, ShellState, WorldState, AssetState, RpgState, AreaState {
  explicit Game(Backend& host) : Machine(host) {}
};
