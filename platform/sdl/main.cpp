// The marrowdeep executable: the game in an SDL window. The command line and
// the settings are read before any window is opened.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/closing_text.h"
#include "platform/fatal.h"
#include "platform/host_paths.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_options.h"
#include "platform/settings.h"
#include "shell/program.h"
#include "tools/replay/recording.h"

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

void Report(const std::string& message) { std::fprintf(stderr, "marrowdeep: %s\n", message.c_str()); }

std::filesystem::path SettingsFile() {
  const std::filesystem::path home = Variable("HOME").value_or(".");
  return SettingsFilePath(ConfigHome(Variable("XDG_CONFIG_HOME"), home));
}

// Remembers the window's size, place and fullscreen for the next run, when
// they differ from what the file says.
void RememberPlace(const std::filesystem::path& file, const SdlBackend& backend) {
  const WindowPlace place = backend.Place();
  WindowSettings now;
  now.size = place.size;
  now.position = WindowPosition{place.position.x, place.position.y};
  now.fullscreen = place.fullscreen;
  std::string error;
  if (!RememberSettings(file, WindowPlaceEntries(now), error)) Report(error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<CommandLine> line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    Report(error);
    return 2;
  }
  if (line->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (line->version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  std::error_code ec;
  const std::filesystem::path data =
      line->dataFolder ? std::filesystem::absolute(*line->dataFolder, ec) : FindGameDataFolder();
  if (!std::filesystem::is_directory(data, ec)) {
    Report("--data: " + data.string() + " is not a folder");
    return 2;
  }

  const std::filesystem::path settingsFile = SettingsFile();
  std::vector<std::string> messages;
  const WindowSettings settings = LoadWindowSettings(settingsFile, *line, messages);
  for (const std::string& message : messages) Report(message);

  // The recording's file is made before the window opens, so that a name
  // that cannot be written stops the program as a wrong option does.
  std::unique_ptr<SessionRecorder> recorder;
  if (line->recordFile) {
    recorder = SessionRecorder::Create(*line->recordFile, error);
    if (!recorder) {
      Report(error);
      return 2;
    }
  }

  SdlOptions options;
  options.scaling = settings.scaling;
  options.countPresents = line->countPresents;
  options.fullscreen = settings.fullscreen;
  options.windowSize = settings.size;
  options.windowPosition = settings.position;
  options.padRepeat = settings.padRepeat;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error, options);
  if (!backend) {
    Report("cannot open the window: " + error);
    return 1;
  }
  // Only a change the player made is written: a toggle at once, a moved or
  // resized window when the run ends.
  const WindowPlace started = backend->Place();
  backend->onFullscreenChanged = [&](bool) { RememberPlace(settingsFile, *backend); };

  // The game's state is large; it lives on the heap, not on main's stack.
  auto game = std::make_unique<Game>(*backend);
  game->files.currentDirectory = data;

  if (recorder) {
    recorder->Start(backend->MidnightOffsetMillis(), "the window");
    recorder->Listen(backend->session, *backend, *game);
  }

  ProgramEnd end;
  try {
    RunProgram(*game);
  } catch (const ProgramEnd& e) {
    end = e;
  }
  if (recorder) recorder->Finish(*game, end);
  backend->session = {};
  if (backend->Place() != started) RememberPlace(settingsFile, *backend);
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
