// The game in a browser page. The page's script starts the program once it
// and its packaged content have loaded; the content sits in /game.
#include <memory>

#include "platform/closing_text.h"
#include "platform/web/web_backend.h"
#include "programs/run_session.h"

int main() {
  WebBackend backend;
  const std::unique_ptr<Game> game = MakeGame(backend, "/game");
  // A page has nobody to give an exit status to; what counts is the screen
  // the program ended on. A fatal error has waited for its key already.
  RunToEnd(*game);
  backend.KeepClosingScreen(*game, ScreenTextUtf8(game->screen).c_str());
}
