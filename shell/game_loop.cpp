// The turn loop: one key read without waiting, the current area's script, the
// view origin printed, the key acted on, and the view redrawn.
#include "areas/area_record.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/waiting.h"
#include "rpg/battle.h"
#include "rpg/status_screen.h"
#include "screens/closing_screen.h"
#include "shell/game_loop.h"
#include "shell/program.h"
#include "world/movement.h"
#include "world/tile_view.h"

namespace {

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
  RunAreaScript(g);
  // The view origin over the top-left corner of the view, every turn.
  PrintViewOrigin(g);
  if (g.TurnKey.empty()) return;
  ActOnKey(g);
  if (g.RedrawOnKey == -1) RedrawScene(g);
}

}  // namespace

void GameLoop(Game& g) {
  Waiting waiting(g);
  while (true) {
    try {
      Turn(g);
    } catch (const NewGameAfterDeath&) {
      // The hero died and a new game has begun in the first town: the turn
      // that ran the fatal battle ends here, and the loop goes on.
    }
  }
}
