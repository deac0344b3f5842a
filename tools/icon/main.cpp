// marrowdeep-icon: draws the game's desktop icon from its text source, in the
// game's own palette, at every size the desktop's icon theme asks for.
//
//   marrowdeep-icon --palette content/palette SOURCE OUT
//
// SOURCE holds a legend (palette names, indexes or `clear`, as the image
// sources' legends) and grids under `icon SIZE` lines. Each size of
// kIconSizes is made from the largest grid whose size divides it, every
// pixel blown up to a square block, so the icon keeps the game's hard pixel
// edges; it is written to OUT/SIZExSIZE/apps/marrowdeep.png. Faults name the
// file, line and column, as the content compiler's do, and nothing is written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "tools/icon/icon_options.h"
#include "tools/content/diagnostics.h"
#include "tools/content/legend_and_grid.h"
#include "tools/content/palette_source.h"
#include "tools/content/source_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr int kClear = -1;

struct IconSource {
  std::map<int, std::vector<int>> grids;  // by size: palette indexes, kClear for none
};

void ReadIcon(const SourceFile& file, const Palette& palette, IconSource& icon, Diagnostics& diagnostics) {
  Legend<int> legend;
  auto resolve = [&](const Word& value, const SourcePlace& at, Diagnostics& d) -> std::optional<int> {
    if (value.text == "clear") return kClear;
    if (const auto index = palette.Find(value.text)) return *index;
    d.Error(at, "unknown palette name \"" + value.text + "\"");
    return std::nullopt;
  };
  for (std::size_t index = 0; index < file.lines.size();) {
    const SourceLine& line = file.lines[index];
    if (IsBlankOrComment(line.text)) {
      ++index;
      continue;
    }
    const auto words = WordsOf(line.text);
    ++index;
    if (words[0].text == "legend" && words.size() == 1) {
      ReadLegend(file, index, legend, diagnostics, resolve);
      continue;
    }
    int size = 0;
    if (words[0].text == "icon" && words.size() == 2 && std::sscanf(words[1].text.c_str(), "%d", &size) == 1 &&
        size >= 8 && size <= 256) {
      if (icon.grids.count(size)) diagnostics.Error(PlaceOf(file, line.number, 1), "a second icon of that size");
      std::vector<int> cells;
      ReadGrid(file, index, line, "icon " + words[1].text, size, size, legend, cells, diagnostics);
      icon.grids[size] = std::move(cells);
      continue;
    }
    diagnostics.Error(PlaceOf(file, line.number, 1), "expected \"legend\" or \"icon SIZE\"");
  }
  if (icon.grids.empty()) diagnostics.Error(SourcePlace{file.name, 0, 0}, "no icon in the file");
}

// The icon at `size` from the largest grid dividing it, as RGBA.
std::optional<std::vector<std::uint8_t>> Render(const IconSource& icon, const Palette& palette, int size) {
  for (auto it = icon.grids.rbegin(); it != icon.grids.rend(); ++it) {
    const int grid = it->first;
    if (size % grid != 0) continue;
    const int k = size / grid;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const int cell = it->second[static_cast<std::size_t>(y / k) * static_cast<std::size_t>(grid) +
                                    static_cast<std::size_t>(x / k)];
        if (cell == kClear) continue;
        const PaletteColour& c = palette.colours[static_cast<std::size_t>(cell)];
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(x)) * 4];
        p[0] = Expand6To8(static_cast<std::uint8_t>(c.r));
        p[1] = Expand6To8(static_cast<std::uint8_t>(c.g));
        p[2] = Expand6To8(static_cast<std::uint8_t>(c.b));
        p[3] = 255;
      }
    }
    return rgba;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  IconCommandLine line;
  if (const std::optional<int> stop = ReadCommandLine(IconCommandLineTable(), argc, argv, line)) return *stop;
  Diagnostics diagnostics;
  Palette palette;
  std::vector<fs::path> paletteFiles;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(line.paletteDir, ec)) {
    if (entry.path().extension() == ".txt") paletteFiles.push_back(entry.path());
  }
  std::sort(paletteFiles.begin(), paletteFiles.end());
  if (paletteFiles.empty()) diagnostics.Error(SourcePlace{line.paletteDir.string(), 0, 0}, "no palette files");
  for (const fs::path& path : paletteFiles) {
    SourceFile file;
    if (ReadSourceFile(path, "palette/" + path.filename().string(), file, diagnostics)) {
      ReadPaletteSource(file, palette, diagnostics);
    }
  }
  IconSource icon;
  SourceFile source;
  if (ReadSourceFile(line.source, line.source.filename().string(), source, diagnostics)) {
    ReadIcon(source, palette, icon, diagnostics);
  }
  std::vector<std::pair<int, std::vector<std::uint8_t>>> pictures;
  if (!diagnostics.HasErrors()) {
    for (int size : kIconSizes) {
      auto rgba = Render(icon, palette, size);
      if (!rgba) {
        diagnostics.Error(SourcePlace{source.name, 0, 0},
                          "no icon grid divides " + std::to_string(size) + "x" + std::to_string(size));
        continue;
      }
      pictures.emplace_back(size, std::move(*rgba));
    }
  }
  for (const std::string& message : diagnostics.Messages()) std::fprintf(stderr, "%s\n", message.c_str());
  if (diagnostics.HasErrors()) return 1;
  for (const auto& [size, rgba] : pictures) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = line.outDir / name / "apps";
    fs::create_directories(folder, ec);
    std::string error;
    if (!WriteRgbaPng(folder / "marrowdeep.png", size, size, rgba, error)) {
      std::fprintf(stderr, "marrowdeep-icon: %s\n", error.c_str());
      return 1;
    }
  }
  if (line.windowIcon) {
    // The largest grid as drawn: a window manager scales the one picture
    // SDL hands it to whatever it shows.
    const auto rgba = Render(icon, palette, icon.grids.rbegin()->first);
    std::ofstream out(*line.windowIcon, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(rgba->data()), static_cast<std::streamsize>(rgba->size()));
    if (!out.flush()) {
      std::fprintf(stderr, "marrowdeep-icon: cannot write %s\n", line.windowIcon->c_str());
      return 1;
    }
  }
  return 0;
}
