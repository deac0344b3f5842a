// Timings of the hot paths and of whole headless runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "assets/font.h"
#include "assets/gif_picture.h"
#include "assets/image_bank.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"
#include "platform/window_helpers.h"
#include "rpg/progression.h"
#include "shell/game.h"
#include "shell/program.h"
#include "tests/support/fixture_content.h"
#include "tools/replay/replay_driver.h"
#include "world/map_files.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

namespace fs = std::filesystem;

// The shipped content when the build made it, otherwise a fixture folder.
fs::path DataFolder() {
  if (fs::exists(fs::path(GAME_DIR) / "font.dat")) return GAME_DIR;
  static const fs::path fixture = [] {
    const fs::path folder = fs::temp_directory_path() / "marrowdeep-bench-data";
    WriteFixtureContent(folder);
    return folder;
  }();
  return fixture;
}

struct LoadedGame {
  HeadlessBackend backend;
  std::unique_ptr<Game> g = std::make_unique<Game>(backend);
  LoadedGame() {
    g->files.currentDirectory = DataFolder();
    g->table.items = OverworldTableText();
    SetScreenMode(*g, ModeGraphics256);
    FontLoad(*g);
    InitVars(*g);
    LoadTiles(*g);
    LoadOverworld(*g, 20, 10);
  }
};

void BM_RedrawScene(benchmark::State& state) {
  LoadedGame game;
  for (auto _ : state) {
    RedrawScene(*game.g);
    benchmark::DoNotOptimize(game.g->screen.pixels.data());
  }
}
BENCHMARK(BM_RedrawScene);

void BM_MessageBox(benchmark::State& state) {
  LoadedGame game;
  for (auto _ : state) {
    DrawWindow(*game.g, 40, 130, 260, 190);
    DrawTextAt(*game.g, "Do you want to stay at the Inn?", 15, 55, 135, 1);
    DrawTextAt(*game.g, "It's only 10 gold per Night!", 15, 55, 144, 1);
    DrawTextAt(*game.g, "Y/N", 15, 55, 162, 1);
    benchmark::DoNotOptimize(game.g->screen.pixels.data());
  }
}
BENCHMARK(BM_MessageBox);

void BM_ShowTitlePicture(benchmark::State& state) {
  LoadedGame game;
  for (auto _ : state) {
    std::string name = "images\\logo.gif";
    ShowGifPicture(*game.g, name);
    benchmark::DoNotOptimize(game.g->screen.pixels.data());
  }
}
BENCHMARK(BM_ShowTitlePicture)->Unit(benchmark::kMicrosecond);

// A whole headless run from program start, fed `script`; false when one of
// its checks failed.
bool ReplayRun(const std::string& script) {
  HeadlessBackend backend(ScriptStartOfDay(script));
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = DataFolder();
  std::istringstream in(script);
  std::ostringstream out;
  ReplayDriver driver(in, out);
  try {
    ReplayProgram(*game, backend, driver, true);
  } catch (const ExpectationFailed&) {
    return false;
  }
  return true;
}

// Start-up: the loading screen, the font, palette and images, up to the title
// picture's key wait (where the empty script ends the run).
void BM_StartupToTitlePicture(benchmark::State& state) {
  for (auto _ : state) ReplayRun("");
}
BENCHMARK(BM_StartupToTitlePicture)->Unit(benchmark::kMillisecond);

// The showcase script that plays the demo to its end, when it is there.
void BM_WholeDemo(benchmark::State& state) {
  std::ifstream file(fs::path(SOURCE_DIR) / "tests" / "e2e" / "whole_demo.script");
  if (!file) {
    state.SkipWithError("no whole_demo.script");
    return;
  }
  std::stringstream script;
  script << file.rdbuf();
  for (auto _ : state) {
    if (!ReplayRun(script.str())) {
      state.SkipWithError("whole_demo.script failed a check");
      return;
    }
  }
}
BENCHMARK(BM_WholeDemo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
