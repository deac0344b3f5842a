// The turn loop: one key read without waiting, the view origin printed, the
// key acted on.
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "shell/closing_screen.h"
#include "shell/game.h"
#include "shell/program.h"

namespace {

bool IsArrowKey(const std::string& key) {
  return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight;
}

}  // namespace

void GameLoop(Game& g) {
  Waiting waiting(g, "GameLoop");
  while (true) {
    g.TurnKey = PollKey(g);

    // The view origin over the top-left corner of the view, every turn.
    SetCursor(g, 1, 1);
    PrintNumberZone(g, g.ViewY);
    PrintNumberLine(g, g.ViewX);

    if (g.TurnKey.empty()) continue;
    if (IsArrowKey(g.TurnKey)) {
      g.RedrawOnKey = -1;
    } else if (g.TurnKey == "s") {
      ClosingScreen(g);
    }
  }
}
