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
#include "platform/closing_text.h"
#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_options.h"
#include "platform/terminal/terminfo_colours.h"
#include "platform/terminal/tty.h"
#include "shell/program.h"
#include "tools/replay/recording.h"

namespace {

// While the game has the terminal, what the program writes to standard error
// (a fatal error's report, a file it cannot open) would land in the middle
// of the picture. When standard error is that terminal, it is kept in a
// temporary file meanwhile and written out once the terminal is back.
class HeldStandardError {
 public:
  HeldStandardError() {
    if (!isatty(STDERR_FILENO)) return;
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    held_ = file;
    dup2(fileno(held_), STDERR_FILENO);
  }
  ~HeldStandardError() { Release(); }
  HeldStandardError(const HeldStandardError&) = delete;
  HeldStandardError& operator=(const HeldStandardError&) = delete;

  void Release() {
    if (held_ == nullptr) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::rewind(held_);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0) std::fwrite(buffer, 1, n, stderr);
    std::fflush(stderr);
    std::fclose(held_);
    held_ = nullptr;
  }

 private:
  int saved_ = -1;
  std::FILE* held_ = nullptr;
};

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
  // The recording's file is made before the terminal is taken, so that a
  // name that cannot be written stops the program as a wrong option does.
  std::unique_ptr<SessionRecorder> recorder;
  if (line->recordFile) {
    recorder = SessionRecorder::Create(*line->recordFile, error);
    if (!recorder) {
      std::fprintf(stderr, "marrowdeep-term: %s\n", error.c_str());
      return 2;
    }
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
  if (recorder) {
    recorder->Start(backend.MidnightOffsetMillis(), "a terminal");
    recorder->Listen(backend.session, backend, *game);
  }

  ProgramEnd end;
  HeldStandardError heldErrors;
  tty->Enter();
  try {
    try {
      RunProgram(*game);
    } catch (const ProgramEnd& e) {
      end = e;
    }
    if (recorder) recorder->Finish(*game, end);
    backend.session = {};
    // The last screen stays up until a key, as in the window; a fatal error
    // has waited for its key already, and a signal wants no more waiting.
    if (end.reason == EndReason::Normal) backend.WaitForAnyKey(*game);
  } catch (const ProgramEnd& e) {
    end = e;
  } catch (...) {
    tty->Leave();
    heldErrors.Release();
    throw;
  }
  tty->Leave();
  heldErrors.Release();

  // What the program left on the screen stays in the terminal, as the window
  // prints it.
  const std::string text = ScreenTextUtf8(game->screen);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return end.exitCode;
}
