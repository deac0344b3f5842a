// The marrowdeep-term executable: the game in a text terminal.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "programs/live_run.h"
#include "programs/run_session.h"
#include "platform/terminal/locale_text.h"
#include "programs/terminal/terminal_setup.h"

int main(int argc, char** argv) {
  TerminalCommandLine line;
  LiveStart start;
  if (const std::optional<int> stop = StartLiveProgram(TerminalCommandLineTable(), argc, argv, line, start)) {
    return *stop;
  }
  const std::string_view program = TerminalCommandLineTable().program;
  std::string error;
  std::unique_ptr<Tty> tty = Tty::Open(error);
  if (!tty) {
    ReportProblem(program, error);
    return 1;
  }
  // Nothing is sent to a terminal the game cannot draw on.
  const std::string term = EnvironmentVariable("TERM").value_or("");
  const TerminalAbilities abilities = ReadTerminalAbilities(nullptr, tty->inputFd());
  if (const std::optional<std::string> refusal = RefusalOf(abilities, term)) {
    ReportProblem(program, *refusal);
    return 1;
  }
  if (!abilities.described) {
    ReportProblem(program, (term.empty() ? std::string("TERM is not set") : "terminfo has no entry for TERM=" + term) +
                               "; the terminal is taken for an xterm");
  }
  tty->UseScreenBytes(EnterScreenBytes(abilities), LeaveScreenBytes(abilities));
  const std::string codeset = LocaleCodeset();
  TerminalOptions options = TerminalOptionsFor(line, *tty, abilities, codeset);
  options.pixels = PixelsShown(options.pixels, *tty);
  TerminalBackend backend(*tty, options);
  std::unique_ptr<Game> game = MakeGame(backend, start.dataFolder);

  ProgramEnd end;
  {
    const TerminalTaken taken(*tty);
    // The last screen stays up in the terminal as in the window.
    end = HoldLastScreen(*game, backend, RunLive(game, backend, start, "a terminal"));
  }
  // What the program left on the screen stays in the terminal, as the window
  // prints it, in the characters the terminal shows.
  PrintClosingText(*game, CodeBytesIn(codeset));
  return end.exitCode;
}
