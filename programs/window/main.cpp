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
  if (const std::optional<int> stop = ReadCommandLine(WindowCommandLineTable(), argc, argv, line)) return *stop;
  std::string error;
  const std::optional<std::filesystem::path> data = GameDataFolder(line.dataFolder, error);
  if (!data) {
    ReportProblem(kWindowProgram, error);
    return 2;
  }
  // The recording's file is made before the settings are touched and the
  // window opens, so that a name that is taken or cannot be written stops
  // the program as a wrong option does.
  std::unique_ptr<SessionRecorder> recorder;
  if (!OpenRecording(line.recordFile, recorder, error)) {
    ReportProblem(kWindowProgram, "--record: " + error);
    return 2;
  }
  const std::filesystem::path settingsFile = SettingsFile();
  const WindowSettings settings = LoadSettings(settingsFile, line);
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error, WindowOptions(line, settings));
  if (!backend) {
    ReportProblem(kWindowProgram, "cannot open the window: " + error);
    return 1;
  }
  // Only a change the player made is written: a toggle at once, a moved or
  // resized window when the run ends.
  backend->onFullscreenChanged = [&](bool) { RememberPlace(settingsFile, *backend); };

  const std::unique_ptr<Game> game = MakeGame(*backend, *data);
  const ProgramEnd end = RunRecorded(*game, *backend, recorder.get(), "the window");
  if (backend->PlayerMovedWindow()) RememberPlace(settingsFile, *backend);
  if (end.reason == EndReason::WindowClosed) return end.exitCode;
  // The text goes out first, for a terminal or a script; closing the window
  // is as good as the key it then waits for.
  PrintClosingText(*game);
  return HoldLastScreen(*game, *backend, end).exitCode;
}
