#include "shell/game_loop.h"
#include "shell/program.h"

#include "game/game.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "shell/startup.h"
#include "world/overworld.h"

void RunProgram(Game& g) {
  // Every array of the run is part of the game object and was created zeroed
  // with it: the map grid, the image bank, the font, the hero's record.
  g.table.items = OverworldTableText();
  SeedRandom(g, ClockSeconds(g));
  SetScreenMode(g, ModeGraphics256);
  StartupSequence(g);
  GameLoop(g);
}
