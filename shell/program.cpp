#include "shell/program.h"

#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "shell/game.h"

void RunProgram(Game& g) {
  // Every array of the run is part of the game object and was created zeroed
  // with it: the map grid, the hero's record, the flags.
  SeedRandom(g, ClockSeconds(g));
  SetScreenMode(g, ModeGraphics256);
  GameLoop(g);
}
