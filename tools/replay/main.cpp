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

#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/host_paths.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "tools/replay/replay_driver.h"
#include "tools/replay/shots_folder.h"

namespace {

constexpr const char* kUsage =
    "usage: marrowdeep-replay [--data DIR] [--clock HH:MM:SS.hh] [--hold-shot FILE] [--shots DIR] SCRIPT\n"
    "  SCRIPT is a file of commands, or - for standard input. A file whose first\n"
    "  line is \"# clock HH:MM:SS.hh\" (or .mmm) starts at that time unless --clock\n"
    "  is given.\n"
    "  --hold-shot writes the text screen a window holds (the loading screen) as a PNG.\n"
    "  --shots names the folder shot lines write into (default: the current folder).\n"
    "    key NAME [N]   up down left right enter esc space backspace, one character,\n"
    "                   code:N (character code N) or scan:N (the key of scan code N)\n"
    "    keys NAME...   several keys at once, read with no empty poll between them\n"
    "    code N         the key with character code N (0..255)\n"
    "    type TEXT      each character of TEXT as a key\n"
    "    wait SECONDS   let virtual time pass with no key\n"
    "    at SECONDS     this idle point ends with the clock at SECONDS after the start\n"
    "    walk COLUMN ROW   the arrow keys of the shortest way to that map cell\n"
    "    route COLUMN ROW  print those keys as a JSON line instead ({\"route\":[\"up\"]},\n"
    "                   null when no way leads there)\n"
    "    state          print one JSON line of the game's state\n"
    "    warp FILE AREA VIEWY VIEWX   load a map file of the game (maps\\town1.map) as\n"
    "                   that area and redraw\n"
    "    warp overworld VIEWY VIEWX   load the overworld and redraw\n"
    "    shot FILE      write the screen as a PNG into the shots folder\n"
    "    expect FIELD JSON                 a state field (PlayerState.Gold too) has that value\n"
    "    expect row ROW TEXT               a row of the text grid reads TEXT\n"
    "    expect pixel X Y COLOUR           a pixel has that colour index\n"
    "    expect screen FINGERPRINT         the screen's fingerprint (16 hex digits)\n"
    "    expect drawn X Y SCALE COLOUR TEXT   the bitmap font shows TEXT there\n"
    "  A failed expect stops the run with status 1.\n"
    "  A script may come from anyone, so it touches no file but these: shot writes\n"
    "  only a new file or a plain one it replaces, below the shots folder, named\n"
    "  without a leading /, without . or .. parts, through folders that exist, and\n"
    "  never through a symbolic link; warp reads only the map files the game names.\n"
    "  Anything else is a script error (status 2) naming its line.\n";

}  // namespace

int main(int argc, char** argv) {
  // A build tree's game folder beside the tools folder, else the installed one.
  std::filesystem::path dataDir = FindGameDataFolder(ExecutableDirectory().parent_path() / "game");
  long long startOfDay = 12LL * 60 * 60 * 1000;
  bool clockGiven = false;
  std::string holdShot;
  std::filesystem::path shotsDir = ".";
  std::string scriptName;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (arg == "--clock" && i + 1 < argc) {
      if (!ParseClock(argv[++i], startOfDay)) {
        std::cerr << "marrowdeep-replay: --clock wants HH:MM:SS.hh\n";
        return 2;
      }
      clockGiven = true;
    } else if (arg == "--hold-shot" && i + 1 < argc) {
      holdShot = argv[++i];
    } else if (arg == "--shots" && i + 1 < argc) {
      shotsDir = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (scriptName.empty() && (arg == "-" || arg[0] != '-')) {
      scriptName = arg;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (scriptName.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  std::istringstream file;
  if (scriptName != "-") {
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
  std::istream& script = scriptName == "-" ? std::cin : file;

  std::error_code ec;
  dataDir = std::filesystem::absolute(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::cerr << "marrowdeep-replay: no data folder " << dataDir << "\n";
    return 2;
  }

  // Held open from here on: whatever the script does, its shots land in
  // this folder, the one the user chose when the run began.
  std::string shotsError;
  const std::optional<ShotsFolder> shots = ShotsFolder::Open(shotsDir, shotsError);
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
