// The marrowdeep-term executable: the game in a text terminal.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/sdl/screenshot.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_options.h"
#include "platform/terminal/terminfo_colours.h"
#include "platform/terminal/tty.h"
#include "shell/program.h"

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<TerminalCommandLine> line =
      ParseTerminalCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::fprintf(stderr, "marrowdeep-term: %s\n", error.c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(TerminalUsageText().c_str(), stdout);
    return 0;
  }
  std::unique_ptr<Tty> tty = Tty::Open(error);
  if (!tty) {
    std::fprintf(stderr, "marrowdeep-term: %s\n", error.c_str());
    return 1;
  }

  std::setlocale(LC_CTYPE, "");
  TerminalOptions options;
  options.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  options.depth = line->colours.value_or(ChooseColourDepth(Variable("COLORTERM"), TerminfoColours(tty->inputFd())));
  options.pixels = line->pixels;
  options.countBytes = line->countBytes;

  TerminalBackend backend(*tty, options);
  // The game's state is large; it lives on the heap, not on main's stack.
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = FindGameDataFolder();

  ProgramEnd end;
  tty->Enter();
  try {
    try {
      RunProgram(*game);
    } catch (const ProgramEnd& e) {
      end = e;
    }
    // The last screen stays up until a key, as in the window; a fatal error
    // has waited for its key already, and a signal wants no more waiting.
    if (end.reason == EndReason::Normal) backend.WaitForAnyKey(*game);
  } catch (const ProgramEnd& e) {
    end = e;
  } catch (...) {
    tty->Leave();
    throw;
  }
  tty->Leave();

  // What the program left on the screen stays in the terminal, as the window
  // prints it.
  const std::string text = ScreenTextUtf8(game->screen);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return end.exitCode;
}
