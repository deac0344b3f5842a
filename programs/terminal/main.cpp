// The marrowdeep-term executable: the game in a text terminal.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/live_run.h"
#include "programs/run_session.h"
#include "programs/terminal/held_standard_error.h"
#include "programs/terminal/terminal_setup.h"

namespace {

constexpr std::string_view kProgram = "marrowdeep-term";

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<TerminalCommandLine> line =
      ParseTerminalCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    ReportProblem(kProgram, error);
    return 2;
  }
  if (line->help) {
    std::fputs(TerminalUsageText().c_str(), stdout);
    return 0;
  }
  std::unique_ptr<SessionRecorder> recorder;
  if (!OpenRecording(line->recordFile, recorder, error)) {
    ReportProblem(kProgram, error);
    return 2;
  }
  std::unique_ptr<Tty> tty = Tty::Open(error);
  if (!tty) {
    ReportProblem(kProgram, error);
    return 1;
  }
  TerminalBackend backend(*tty, TerminalOptionsFor(*line, *tty));
  const std::unique_ptr<Game> game = MakeGame(backend, GameDataFolder());

  ProgramEnd end;
  HeldStandardError heldErrors;
  tty->Enter();
  try {
    // The last screen stays up in the terminal as in the window.
    end = HoldLastScreen(*game, backend, RunRecorded(*game, backend, recorder.get(), "a terminal"));
  } catch (...) {
    tty->Leave();
    heldErrors.Release();
    throw;
  }
  tty->Leave();
  heldErrors.Release();
  // What the program left on the screen stays in the terminal, as the window
  // prints it.
  PrintClosingText(*game);
  return end.exitCode;
}
