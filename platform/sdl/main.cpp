// The marrowdeep executable: the game in an SDL window.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_options.h"
#include "platform/settings.h"
#include "shell/program.h"

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The window's choices: the settings file with the command line over it.
ScalingOptions ChosenScaling(const CommandLine& line) {
  const std::filesystem::path home = Variable("HOME").value_or(".");
  const std::filesystem::path file = SettingsFilePath(ConfigHome(Variable("XDG_CONFIG_HOME"), home));
  std::vector<std::string> messages;
  const WindowSettings settings = LoadWindowSettings(file, line, messages);
  for (const std::string& message : messages) std::fprintf(stderr, "marrowdeep: %s\n", message.c_str());
  return settings.scaling;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<CommandLine> line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::fprintf(stderr, "marrowdeep: %s\n", error.c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }

  SdlOptions options;
  options.scaling = ChosenScaling(*line);
  options.countPresents = line->countPresents;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error, options);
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
