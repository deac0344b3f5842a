// marrowdeep-atlas OUTDIR [--data GAMEDIR] [--scale N]
// Draws every shipped map whole with its entries, step triggers and talk
// positions marked, a contact sheet of all 108 images, and a font sheet, from
// the game folder beside the tools folder (or GAMEDIR). Prints the placement
// rules each map breaks.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "areas/area_record.h"
#include "tools/atlas/atlas_options.h"
#include "tools/atlas/atlas_pages.h"
#include "tools/content/map_rules.h"
#include "tools/content/number_items.h"
#include "tools/content/shipped_content.h"
#include "world/overworld.h"

namespace fs = std::filesystem;

namespace {

// Goes up two levels from the running program's own path: /a/tools/marrowdeep-atlas gives /a, and
// so /a/game. When the /proc link cannot be read, it falls back to "game" under the current
// folder.
fs::path GameFolderBesideTools() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "game";
  return self.parent_path().parent_path() / "game";
}

bool Save(const Canvas& canvas, const fs::path& file) {
  std::string error;
  if (!canvas.WritePng(file, error)) {
    std::fprintf(stderr, "marrowdeep-atlas: %s\n", error.c_str());
    return false;
  }
  std::printf("wrote %s\n", file.c_str());
  return true;
}

// Returns false before touching `dots` when the file cannot be read, does not parse, or holds
// fewer than 126 * 8 * 6 = 6048 numbers; numbers beyond those are ignored.
bool LoadFont(const fs::path& gameDir, FontDots& dots) {
  std::string text, error;
  NumberItems items;
  if (!ReadWholeFile(gameDir / "font.dat", text) || !ReadNumberItems(text, items, error)) return false;
  if (items.numbers.size() < static_cast<std::size_t>(kLastFontCode * kGlyphRows * kGlyphColumns)) return false;
  std::size_t k = 0;
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code) {
    for (auto& row : dots[static_cast<std::size_t>(code)]) {
      // k runs straight through the numbers, so their order in the file must be character, row,
      // column. A number other than 1 counts as an empty dot.
      for (auto& dot : row) dot = items.numbers[k++] == 1 ? 1 : 0;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  AtlasCommandLine line;
  // A value here is the exit code to stop with; an empty one means the work goes on with `line`.
  if (const std::optional<int> stop = ReadCommandLine(AtlasCommandLineTable(), argc, argv, line)) return *stop;
  const fs::path& outDir = line.outDir;
  const fs::path gameDir = line.gameDir.value_or(GameFolderBesideTools());
  const int scale = line.scale;
  std::error_code ec;
  fs::create_directories(outDir, ec);

  AtlasContent content;
  std::array<PaletteColour, 256> colours{};
  std::string error;
  // Every page is coloured through the palette, so its loss ends the run, while image problems
  // below are only printed.
  if (!LoadShippedPalette(gameDir, colours, error)) {
    std::fprintf(stderr, "marrowdeep-atlas: %s: %s\n", gameDir.c_str(), error.c_str());
    return 1;
  }
  content.palette = ToRgb(colours);
  std::vector<std::string> problems;
  content.images = LoadShippedImages(gameDir, problems);
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());

  int faultCount = 0;
  std::set<std::string> drawn;
  for (const AreaRecord& area : AllAreaRecords()) {
    const bool overworld = area.mapFile.empty();
    // "cave.map" becomes "cave"; a name without a dot is kept whole, since substr takes npos as
    // the rest.
    const std::string name = overworld ? "overworld" : std::string(area.mapFile.substr(0, area.mapFile.rfind('.')));
    // When several area records name the same map, the first one supplies the page and the rule
    // check. The name is entered before loading, so a map that fails to load is not tried again.
    if (!drawn.insert(name).second) continue;
    WorldGrid grid;
    const bool loaded = overworld ? LoadOverworldGrid(OverworldTableText(), grid, error)
                                  : LoadShippedMap(gameDir, area.mapFile, grid, error);
    if (!loaded) {
      std::printf("%s: not drawn: %s\n", name.c_str(), error.c_str());
      continue;
    }
    const auto faults = CheckAreaRules(area, grid);
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    faultCount += static_cast<int>(faults.size());
    Save(RenderAreaPage(area, grid, content, scale, faults), outDir / (name + ".png"));
  }
  Save(RenderContactSheet(content), outDir / "contact-sheet.png");
  // Zeroed because LoadFont fills codes 1 to 126 and leaves code 0 as it finds it.
  FontDots dots{};
  if (LoadFont(gameDir, dots)) {
    const Canvas screen = RenderFontScreen(dots, content.palette);
    Save(screen, outDir / "font-sheet.png");
    Save(screen.Scaled(4), outDir / "font-sheet-4x.png");
  }
  std::printf("%d placement rule(s) broken\n", faultCount);
  return 0;
}
