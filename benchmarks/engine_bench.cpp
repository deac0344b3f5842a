// Timings of the hot paths and of whole headless runs, each beside the bare
// work it cannot do without (bare_work.h), and at the end of the run the
// ratio of every pair: how far each routine is from its limit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/font.h"
#include "assets/gif_picture.h"
#include "assets/image_bank.h"
#include "benchmarks/bare_work.h"
#include "benchmarks/ratio_reporter.h"
#include "game/game.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"
#include "rpg/progression.h"
#include "screens/message_box.h"
#include "screens/window.h"
#include "session/recording_lines.h"
#include "shell/program.h"
#include "testing/fixture_content.h"
#include "tools/replay/replay_driver.h"
#include "world/map_files.h"
#include "world/overworld.h"
#include "world/tile_view.h"
#include "world/view_slots_from_names.h"

namespace {

namespace fs = std::filesystem;

// The shipped content when the build made it, otherwise a fixture folder.
fs::path DataFolder() {
  if (fs::exists(fs::path(GAME_DIR) / "font.dat")) return GAME_DIR;
  const fs::path folder = fs::temp_directory_path() / "marrowdeep-bench-data";
  if (!fs::exists(folder / "font.dat")) WriteFixtureContent(folder);
  return folder;
}

// A game on the overworld with its view drawn: a real scene under the windows.
struct LoadedGame {
  HeadlessBackend backend;
  std::unique_ptr<Game> g = std::make_unique<Game>(backend);
  std::vector<std::uint8_t> scene;
  LoadedGame() {
    g->files.currentDirectory = DataFolder();
    g->table.items = OverworldTableText();
    SetScreenMode(*g, ModeGraphics256);
    FontLoad(*g);
    InitVars(*g);
    LoadTiles(*g);
    LoadOverworld(*g, 20, 10);
    RedrawScene(*g);
    scene = g->screen.pixels;
  }
  std::uint8_t* Pixels() { return g->screen.pixels.data(); }
  // The pixels of an image of the bank, after its two header words.
  const std::uint8_t* ImagePixels(std::string_view name) const {
    return reinterpret_cast<const std::uint8_t*>(BankImage(*g, name).data()) + 4;
  }
};

// Times `work` alone, with the scene put back before each iteration, so that
// every fill meets the scene and not what the last iteration left.
template <typename Work>
void OverScene(benchmark::State& state, LoadedGame& game, Work work) {
  for (auto _ : state) {
    std::copy(game.scene.begin(), game.scene.end(), game.g->screen.pixels.begin());
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// The screen offsets of every dot that text drawn at scale 1 sets.
std::vector<std::uint32_t> DotOffsets(const Game& g, std::string_view text, int x, int y) {
  std::vector<std::uint32_t> offsets;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int code = static_cast<unsigned char>(text[k]);
    if (code > 128) continue;
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 6; ++column) {
        const int px = x + 6 * static_cast<int>(k) + column - 1, py = y + row;
        if (g.FontDots[code][row][column] == 1 && px >= 0 && px < 320 && py >= 0 && py < 200) {
          offsets.push_back(static_cast<std::uint32_t>(py * 320 + px));
        }
      }
    }
  }
  return offsets;
}

struct Text {
  std::string text;
  int x, y;
};

// A bevelled window (DrawWindow's four outlines and fill) and its lines of
// text, as the game draws them.
void DrawWindowWithText(Game& g, int x1, int y1, int x2, int y2, const std::vector<Text>& lines) {
  DrawWindow(g, x1, y1, x2, y2);
  for (const Text& line : lines) DrawTextAt(g, line.text, 15, line.x, line.y, 1);
}

// The same window's bare work: its area filled, its outlines drawn and the
// dots of its text set.
struct BareWindow {
  int x1, y1, x2, y2;
  std::vector<std::uint32_t> dots;
  BareWindow(const Game& g, int bx1, int by1, int bx2, int by2, const std::vector<Text>& lines)
      : x1(bx1), y1(by1), x2(bx2), y2(by2) {
    for (const Text& line : lines) {
      const auto more = DotOffsets(g, line.text, line.x, line.y);
      dots.insert(dots.end(), more.begin(), more.end());
    }
  }
  void Draw(std::uint8_t* frame) const {
    BareFillBox(frame, x1 + 4, y1 + 4, x2 - 4, y2 - 4, 0);
    const std::uint8_t colours[] = {8, 7, 8, 0};
    for (int k = 0; k < 4; ++k) BareOutline(frame, x1 + k, y1 + k, x2 - k, y2 - k, colours[k]);
    BareDots(frame, dots, 15);
  }
};

const std::vector<Text> kInnLines = {{"Do you want to stay at the Inn?", 55, kBoxRow1},
                                     {"It's only 10 gold per Night!", 55, kBoxRow2},
                                     {"Y/N", 55, kBoxRow4}};

// The battle's turn window: the hero's record and the four choices.
const std::vector<Text> kBattleLines = {
    {"Name:     Hero", 15, 15}, {"Hp:       30", 15, 25},   {"Strength: 12", 15, 35},
    {"Defence:  8", 15, 45},    {"Gold:     120", 15, 55},  {"Exp:      48", 15, 65},
    {"1) Fight", 15, 90},       {"2) Run", 15, 100},        {"3) Use", 15, 110},
    {"4) Cast", 15, 120},       {"Goblin attack!", 15, 140}};

void BM_RedrawScene(benchmark::State& state) {
  LoadedGame game;
  for (auto _ : state) {
    RedrawScene(*game.g);
    benchmark::DoNotOptimize(game.Pixels());
  }
}
BENCHMARK(BM_RedrawScene);

// A tile copy per cell of the view and the masked hero, the tiles those of the same view.
void BM_RedrawScene_Bare(benchmark::State& state) {
  LoadedGame game;
  game.g->viewSlots = MakeViewSlots();
  const Game& g = *game.g;
  std::array<const std::uint8_t*, kViewCells> tiles{};
  for (int column = 0; column < kViewColumns; ++column) {
    for (int row = 0; row < kViewRows; ++row) {
      const int tile = g.WorldMap.Read(g.ViewX + column, g.ViewY + row).tile;
      int slot = TileSlot(g.viewSlots, tile);
      if (slot == ViewSlots::kBackground) slot = BackgroundSlot(g.viewSlots, g.AreaId);
      // A cell that draws nothing is copied too: the bare work errs on the heavy side.
      if (slot < 0) slot = g.FillerIsGrass == -1 ? g.viewSlots.grass : g.viewSlots.water;
      tiles[static_cast<std::size_t>(column * kViewRows + row)] =
          reinterpret_cast<const std::uint8_t*>(g.ImageBank[static_cast<std::size_t>(slot)].data()) + 4;
    }
  }
  const std::uint8_t* mask = game.ImagePixels("guyd1m");
  const std::uint8_t* sprite = game.ImagePixels("guyd1");
  for (auto _ : state) {
    BareCopyView(game.Pixels(), tiles);
    BareMaskedHero(game.Pixels(), g.PlayerSpriteY, mask, sprite);
    benchmark::DoNotOptimize(game.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawScene_Bare);

// The inn's 220-wide message box over the overworld.
void BM_MessageBox(benchmark::State& state) {
  LoadedGame game;
  OverScene(state, game, [&] { DrawWindowWithText(*game.g, 40, 130, 260, 190, kInnLines); });
}
BENCHMARK(BM_MessageBox)->UseManualTime();

void BM_MessageBox_Bare(benchmark::State& state) {
  LoadedGame game;
  const BareWindow window(*game.g, 40, 130, 260, 190, kInnLines);
  OverScene(state, game, [&] { window.Draw(game.Pixels()); });
}
BENCHMARK(BM_MessageBox_Bare)->UseManualTime();

// The battle's 300-wide turn window over the overworld, with its second fill.
void BM_BattleWindow(benchmark::State& state) {
  LoadedGame game;
  OverScene(state, game, [&] {
    DrawWindow(*game.g, 1, 1, 300, 190);
    FloodFill(*game.g, 10, 10, 0, 0);
    for (const Text& line : kBattleLines) DrawTextAt(*game.g, line.text, 15, line.x, line.y, 1);
  });
}
BENCHMARK(BM_BattleWindow)->UseManualTime();

void BM_BattleWindow_Bare(benchmark::State& state) {
  LoadedGame game;
  const BareWindow window(*game.g, 1, 1, 300, 190, kBattleLines);
  OverScene(state, game, [&] { window.Draw(game.Pixels()); });
}
BENCHMARK(BM_BattleWindow_Bare)->UseManualTime();

void BM_ShowTitlePicture(benchmark::State& state) {
  LoadedGame game;
  for (auto _ : state) {
    std::string name = "images\\logo.gif";
    ShowGifPicture(*game.g, name);
    benchmark::DoNotOptimize(game.Pixels());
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
// The picture's file read and its 64,000 pixels written.
void BM_ShowTitlePicture_Bare(benchmark::State& state) {
  LoadedGame game;
  std::string name = "images\\logo.gif";
  ShowGifPicture(*game.g, name);
  const std::vector<std::uint8_t> picture = game.g->screen.pixels;
  const std::vector<fs::path> file = {DataFolder() / "images" / "logo.gif"};
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(BareReadFiles(file, buffer));
    std::copy(picture.begin(), picture.end(), game.g->screen.pixels.begin());
    benchmark::DoNotOptimize(game.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShowTitlePicture_Bare)->Unit(benchmark::kMicrosecond);

// A whole headless run from program start, fed `script`; false when one of
// its checks failed. `work` receives what its drawing wrote.
bool ReplayRun(const std::string& script, DrawingWork* work = nullptr) {
  HeadlessBackend backend(ScriptStartOfDay(script));
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = DataFolder();
  std::istringstream in(script);
  std::ostringstream out;
  ReplayDriver driver(in, out);
  bool passed = true;
  try {
    ReplayProgram(*game, backend, driver, true);
  } catch (const ExpectationFailed&) {
    passed = false;
  }
  if (work) *work = game->screen.work;
  return passed;
}

// Start-up: the loading screen, the font, palette and images, up to the title
// picture's key wait (where the empty script ends the run).
void BM_StartupToTitlePicture(benchmark::State& state) {
  for (auto _ : state) ReplayRun("");
}
BENCHMARK(BM_StartupToTitlePicture)->Unit(benchmark::kMillisecond);

// The files start-up reads, read whole.
void BM_StartupToTitlePicture_Bare(benchmark::State& state) {
  const fs::path data = DataFolder();
  std::vector<fs::path> files = {data / "font.dat", data / "zq.pal", data / "images" / "logo.gif"};
  for (const ImageFile& f : ImageFiles()) files.push_back(data / "tiles" / std::string(f.file));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) benchmark::DoNotOptimize(BareReadFiles(files, buffer));
}
BENCHMARK(BM_StartupToTitlePicture_Bare)->Unit(benchmark::kMillisecond);

std::string WholeDemoScript() {
  std::ifstream file(fs::path(SOURCE_DIR) / "tests" / "e2e" / "whole_demo.script");
  std::stringstream script;
  script << file.rdbuf();
  return script.str();
}

// The showcase script that plays the demo to its end, when it is there.
void BM_WholeDemo(benchmark::State& state) {
  const std::string script = WholeDemoScript();
  if (script.empty()) {
    state.SkipWithError("no whole_demo.script");
    return;
  }
  for (auto _ : state) {
    if (!ReplayRun(script)) {
      state.SkipWithError("whole_demo.script failed a check");
      return;
    }
  }
}
BENCHMARK(BM_WholeDemo)->Unit(benchmark::kMillisecond);

// As many tile copies, other copies, fills and single pixels as the demo's
// drawing wrote, counted in one run of it beforehand (by this program's own
// counting build of the drawing calls, benchmarks/CMakeLists.txt).
void BM_WholeDemo_Bare(benchmark::State& state) {
  const std::string script = WholeDemoScript();
  DrawingWork work;
  if (script.empty() || !ReplayRun(script, &work)) {
    state.SkipWithError("no whole_demo.script, or it failed a check");
    return;
  }
  if (work.tiles == 0) {
    state.SkipWithError("the demo's drawing counted nothing: the drawing calls were built without their counts");
    return;
  }
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kBareWidth) * kBareHeight);
  std::vector<std::uint8_t> source(frame.size());
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7);
  for (auto _ : state) {
    BareDrawingWork(work, frame.data(), source.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = static_cast<double>(work.tiles);
  state.counters["textRows"] = static_cast<double>(work.textRows);
  state.counters["copyRows"] = static_cast<double>(work.copyRows);
  state.counters["fillRuns"] = static_cast<double>(work.fillRuns);
  state.counters["fillBytes"] = static_cast<double>(work.fillBytes);
  state.counters["points"] = static_cast<double>(work.points);
}
BENCHMARK(BM_WholeDemo_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
