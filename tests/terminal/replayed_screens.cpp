/*
 * Builds a headless backend and a game on it, drives them through a script's commands, and hands
 * both over.
 */
#include "tests/terminal/replayed_screens.h"

#include <sstream>

#include "session/recording_lines.h"
#include "tools/replay/replay_driver.h"

// A non-empty script must end in a newline, or the added wait runs into its last command: "key
// space" would become "key spacewait 0.1".
ReplayedScreen ScreenAfter(const std::string& script) {
  ReplayedScreen out;
  out.backend = std::make_unique<HeadlessBackend>(ScriptStartOfDay(script));
  out.game = std::make_unique<Game>(*out.backend);
  out.game->files.currentDirectory = GAME_DIR;
  std::istringstream in(script + "wait 0.1\n");
  std::ostringstream printed;
  ReplayDriver driver(in, printed);
  ReplayProgram(*out.game, *out.backend, driver, false);
  return out;
}
