// The turn loop: one key read without waiting, the current area's script, the
// view origin printed, the key acted on, and the view redrawn.
#include "areas/area_scripts.h"
#include "platform/keyboard.h"
#include "platform/waiting.h"
#include "rpg/battle.h"
#include "rpg/status_screen.h"
#include "shell/closing_screen.h"
#include "shell/game.h"
#include "shell/program.h"
#include "world/map_files.h"
#include "world/movement.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

// The cave between the overworld and the dwarf city has no script of its own:
// its four ways out are tested here, one after the other, each on the view as
// the tests before it left it.
void Area10Events(Game& g) {
  if (g.ViewY == 14 && g.ViewX == -8) {
    LoadOverworld(g, 73, 41);
    RedrawScene(g);
  }
  if (g.ViewY == 15 && g.ViewX == -8) {
    LoadOverworld(g, 73, 41);
    RedrawScene(g);
  }
  // The dwarf city shows at the next key's redraw.
  if (g.ViewY == 9 && g.ViewX == 20) LoadMap(g, "maps\\dwcit.map", 12, 21, -7, 1);
  if (g.ViewY == 10 && g.ViewX == 20) LoadMap(g, "maps\\dwcit.map", 12, 22, -7, 1);
}

void RunAreaHandler(Game& g) {
  switch (g.AreaId) {
    case 1: Area1Script(g); break;
    case 2: Area2Script(g); break;
    case 3: Area3Script(g); break;
    case 4: Area4Script(g); break;
    case 5: Area5Script(g); break;
    case 6: Area6Script(g); break;
    case 7: Area7Script(g); break;
    case 8: Area8Script(g); break;
    case 9: Area9Script(g); break;
    case 10: Area10Events(g); break;
    case 12: Area12Script(g); break;
    default: break;  // the title backdrop (99) and unknown areas have none
  }
}

void ActOnKey(Game& g) {
  const std::string& key = g.TurnKey;
  if (key == kKeyEscape) {
    StatusScreen(g);
    return;
  }
  if (key == kKeyUp) {
    MoveUp(g);
  } else if (key == kKeyDown) {
    MoveDown(g);
  } else if (key == kKeyLeft) {
    MoveLeft(g);
  } else if (key == kKeyRight) {
    MoveRight(g);
  } else {
    if (key == "s") ClosingScreen(g);
    return;
  }
  g.RedrawOnKey = -1;
  // Also after a blocked step; a battle may run before the view is redrawn.
  EncounterCheck(g);
}

void Turn(Game& g) {
  g.TurnKey = PollKey(g);
  RunAreaHandler(g);
  // The view origin over the top-left corner of the view, every turn.
  PrintViewOrigin(g);
  if (g.TurnKey.empty()) return;
  ActOnKey(g);
  if (g.RedrawOnKey) RedrawScene(g);
}

}  // namespace

void GameLoop(Game& g) {
  Waiting waiting(g, "GameLoop");
  while (true) {
    try {
      Turn(g);
    } catch (const NewGameAfterDeath&) {
      // The hero died and a new game has begun in the first town: the turn
      // that ran the fatal battle ends here, and the loop goes on.
    }
  }
}
