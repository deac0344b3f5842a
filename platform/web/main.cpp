// The game in a browser page. The page's script starts the program once it
// and its packaged content have loaded; the content sits in /game.
#include <memory>
#include <string>

#include "platform/fatal.h"
#include "platform/closing_text.h"
#include "platform/web/web_backend.h"
#include "game/game.h"
#include "shell/program.h"

int main() {
  WebBackend backend;
  // The game's state is large; it lives on the heap, not on main's stack.
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = "/game";
  try {
    RunProgram(*game);
  } catch (const ProgramEnd&) {
    // A page has nobody to give an exit status to; what counts is the screen
    // the program ended on. A fatal error has waited for its key already.
  }
  backend.KeepClosingScreen(*game, ScreenTextUtf8(game->screen).c_str());
}
