// The marrowdeep executable: the game in an SDL window.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/program.h"

int main(int, char**) {
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
  if (!backend) {
    std::fprintf(stderr, "marrowdeep: cannot open the window: %s\n", error.c_str());
    return 1;
  }

  // The game's state is large; it lives on the heap, not on main's stack.
  auto game = std::make_unique<Game>(*backend);
  game->files.currentDirectory = FindGameDataFolder();

  ProgramEnd end;
  try {
    RunProgram(*game);
  } catch (const ProgramEnd& e) {
    end = e;
  }
  if (end.reason == EndReason::WindowClosed) return end.exitCode;

  // What the program left on the screen, for a terminal or a script.
  const std::string text = ScreenTextUtf8(game->screen);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);

  // A fatal error has waited for its key already.
  if (end.reason != EndReason::FatalError) {
    try {
      backend->WaitForAnyKey(*game);
    } catch (const ProgramEnd&) {
      // Closing the window is as good as a key here.
    }
  }
  return end.exitCode;
}
