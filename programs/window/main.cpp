// The marrowdeep executable: the game in an SDL window. The command line and
// the settings are read before any window is opened.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/live_run.h"
#include "programs/run_session.h"
#include "programs/window/window_settings.h"

int main(int argc, char** argv) {
  CommandLine line;
  LiveStart start;
  if (const std::optional<int> stop = StartLiveProgram(WindowCommandLineTable(), argc, argv, line, start)) {
    return *stop;
  }
  const std::filesystem::path settingsFile = SettingsFile();
  const WindowSettings settings = LoadSettings(settingsFile, line);
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error, WindowOptions(line, settings));
  if (!backend) {
    ReportProblem(kWindowProgram, "cannot open the window: " + error);
    return 1;
  }
  // Only a change the player made is written: a toggle at once, a moved or
  // resized window when the run ends.
  backend->onFullscreenChanged = [&](bool) { RememberPlace(settingsFile, *backend); };

  std::unique_ptr<Game> game = MakeGame(*backend, start.dataFolder);
  const ProgramEnd end = RunLive(game, *backend, start, "the window");
  if (backend->PlayerMovedWindow()) RememberPlace(settingsFile, *backend);
  if (end.reason == EndReason::WindowClosed) return end.exitCode;
  // The text goes out first, for a terminal or a script; closing the window
  // is as good as the key it then waits for.
  PrintClosingText(*game);
  return HoldLastScreen(*game, *backend, end).exitCode;
}
