// Timings of the hot paths and of whole headless runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "assets/font.h"
#include "assets/gif_picture.h"
#include "assets/image_bank.h"
#include "platform/fatal.h"
#include "platform/files.h"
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

// A title picture of about 900 KB whose data is one colour coded as tightly
// as LZW allows: the string table is filled (strings 1 to 3,839 pixels long)
// and then its longest string is repeated, about 3,800 pixels per 12-bit code.
std::string CraftedTitle(int width, int height, bool interlaced) {
  std::string gif("GIF87a\x40\x01\xC8\x00\xF7\x00\x00", 13);
  gif += std::string(768, '\x3F');
  gif += ',';
  for (int value : {0, 0, width, height}) {
    gif += static_cast<char>(value & 0xFF);
    gif += static_cast<char>((value >> 8) & 0xFF);
  }
  gif += static_cast<char>(interlaced ? 0x40 : 0);
  gif += '\x08';
  std::string data;
  std::uint32_t work = 0;
  int bits = 0, codeSize = 9, maxCode = 511, nextCode = 258;
  auto emit = [&](int code, bool addsEntry) {
    work |= static_cast<std::uint32_t>(code) << bits;
    for (bits += codeSize; bits >= 8; bits -= 8, work >>= 8) data += static_cast<char>(work & 0xFF);
    // The reader's table grows after every code but the first after a clear.
    if (addsEntry && nextCode < 4096 && ++nextCode > maxCode && codeSize < 12) ++codeSize, maxCode = maxCode * 2 + 1;
  };
  emit(256, false);
  emit(0, false);
  for (int code = 258; code < 4096; ++code) emit(code, true);
  while (data.size() < 900'000) emit(4095, true);
  emit(257, true);
  if (bits > 0) data += static_cast<char>(work & 0xFF);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::string chunk = data.substr(at, 255);
    gif += static_cast<char>(chunk.size()) + chunk;
  }
  return gif + std::string("\0;", 2);
}

struct CraftedKind {
  const char* name;
  int width, height;
  bool interlaced;
};
constexpr CraftedKind kCraftedKinds[] = {
    {"width 0", 0, 200, false},
    {"320x200 interlaced", 320, 200, true},
    {"32767x200", 32767, 200, false},
    {"32767x32767 interlaced", 32767, 32767, true},
};

// A game folder holding only a crafted images/logo.gif.
struct CraftedTitleGame {
  fs::path folder = fs::temp_directory_path() / "marrowdeep-bench-crafted";
  HeadlessBackend backend;
  std::unique_ptr<Game> g = std::make_unique<Game>(backend);
  explicit CraftedTitleGame(const CraftedKind& kind) {
    fs::create_directories(folder / "images");
    const std::string gif = CraftedTitle(kind.width, kind.height, kind.interlaced);
    std::ofstream(folder / "images" / "logo.gif", std::ios::binary).write(gif.data(), static_cast<std::streamsize>(gif.size()));
    g->files.currentDirectory = folder;
    SetScreenMode(*g, ModeGraphics256);
  }
  ~CraftedTitleGame() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// Showing a crafted title picture, file reading included.
void BM_ShowCraftedTitlePicture(benchmark::State& state) {
  const CraftedKind& kind = kCraftedKinds[state.range(0)];
  CraftedTitleGame game(kind);
  state.SetLabel(kind.name);
  for (auto _ : state) {
    std::string name = "images\\logo.gif";
    try {
      ShowGifPicture(*game.g, name);
    } catch (const ProgramEnd&) {
      state.SkipWithError("the picture ended the program");
      return;
    }
    benchmark::DoNotOptimize(game.g->screen.pixels.data());
  }
}
BENCHMARK(BM_ShowCraftedTitlePicture)->DenseRange(0, std::size(kCraftedKinds) - 1)->Unit(benchmark::kMillisecond);

// Only reading the same file, for comparison with showing it.
void BM_ReadCraftedTitleFile(benchmark::State& state) {
  CraftedTitleGame game(kCraftedKinds[0]);
  for (auto _ : state) {
    OpenBinaryFile(*game.g, "images\\logo.gif", 1);
    CloseAllFiles(*game.g);
  }
}
BENCHMARK(BM_ReadCraftedTitleFile)->Unit(benchmark::kMillisecond);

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
