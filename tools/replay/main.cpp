// marrowdeep-replay: runs the game headless from start-up and plays a script
// of keys against it, printing state lines and writing screenshots.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "game/data_folder.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/host_paths.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "session/recording_lines.h"
#include "session/recording_words.h"
#include "tools/replay/first_line_input.h"
#include "tools/replay/replay_driver.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/shots_folder.h"

int main(int argc, char** argv) {
  ReplayCommandLine line;
  if (const std::optional<int> stop = ReadCommandLine(ReplayCommandLineTable(), argc, argv, line)) return *stop;
  // A build tree's game folder beside the tools folder, else the installed one.
  std::filesystem::path dataDir =
      line.dataDir.value_or(FindGameDataFolder(ExecutableDirectory().parent_path() / "game"));
  long long startOfDay = line.startOfDay;
  const bool clockGiven = line.clockGiven;
  const std::string &holdShot = line.holdShot, &scriptName = line.scriptName;

  std::istringstream file;
  std::unique_ptr<FirstLineInput> standardInput;
  std::unique_ptr<std::istream> fromStandardInput;
  if (scriptName == "-") {
    // Its first line counts as a file's does.
    standardInput = std::make_unique<FirstLineInput>(std::cin);
    fromStandardInput = std::make_unique<std::istream>(standardInput.get());
    if (!clockGiven) startOfDay = ScriptStartOfDay(standardInput->firstLine());
  } else {
    std::ifstream in(scriptName, std::ios::binary);
    if (!in) {
      std::cerr << "marrowdeep-replay: cannot open " << scriptName << "\n";
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    file.str(text.str());
    // A script file may name its own start time, so that it replays alike
    // wherever it is run; --clock overrides it.
    if (!clockGiven) startOfDay = ScriptStartOfDay(file.str());
  }
  std::istream& script = fromStandardInput ? *fromStandardInput : file;

  std::error_code ec;
  dataDir = std::filesystem::absolute(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::cerr << "marrowdeep-replay: no data folder " << dataDir << "\n";
    return 2;
  }
  if (const auto problem = DataFolderProblem(dataDir)) {
    std::cerr << "marrowdeep-replay: " << *problem << "\n";
    return 2;
  }

  // Held open from here on: whatever the script does, its shots land in
  // this folder, the one the user chose when the run began.
  std::string shotsError;
  const std::optional<ShotsFolder> shots = ShotsFolder::Open(line.shotsDir.value_or("."), shotsError);
  if (!shots) {
    std::cerr << "marrowdeep-replay: " << shotsError << "\n";
    return 2;
  }

  HeadlessBackend backend(startOfDay);
  if (!holdShot.empty()) {
    backend.onHold = [&holdShot](Machine& m) {
      std::string error;
      if (!WriteIndexedPng(holdShot, RenderScreen(m.screen), error)) {
        throw ScriptError("--hold-shot: " + error);
      }
    };
  }
  ReplayDriver driver(script, std::cout);
  driver.WriteShotsIn(*shots);
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = dataDir;
  try {
    // A script file may go on to check the screen the program ended on;
    // standard input is left alone, since a player may still be typing.
    return ReplayProgram(*game, backend, driver, scriptName != "-");
  } catch (const ScriptError& error) {
    std::cerr << "marrowdeep-replay: " << error.what() << "\n";
    return 2;
  } catch (const ExpectationFailed& failure) {
    std::cerr << "marrowdeep-replay: expectation failed at " << failure.what() << "\n";
    return 1;
  }
}
