// The marrowdeep-term executable: the game in a text terminal.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "programs/live_run.h"
#include "programs/run_session.h"
#include "programs/terminal/terminal_setup.h"

namespace {

constexpr std::string_view kProgram = "marrowdeep-term";

}  // namespace

int main(int argc, char** argv) {
  TerminalCommandLine line;
  LiveStart start;
  if (const std::optional<int> stop = StartLiveProgram(TerminalCommandLineTable(), argc, argv, line, start)) {
    return *stop;
  }
  std::string error;
  std::unique_ptr<Tty> tty = Tty::Open(error);
  if (!tty) {
    ReportProblem(kProgram, error);
    return 1;
  }
  TerminalBackend backend(*tty, TerminalOptionsFor(line, *tty));
  std::unique_ptr<Game> game = MakeGame(backend, start.dataFolder);

  ProgramEnd end;
  {
    const TerminalTaken taken(*tty);
    // The last screen stays up in the terminal as in the window.
    end = HoldLastScreen(*game, backend, RunLive(game, backend, start, "a terminal"));
  }
  // What the program left on the screen stays in the terminal, as the window
  // prints it.
  PrintClosingText(*game);
  return end.exitCode;
}
