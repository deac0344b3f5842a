/*
 * Runs a whole build in two phases: ReadAll gathers the sources into one Sources value while
 * faults pile up in Diagnostics, and WriteAll turns that value into the game's files. The second
 * phase starts only when the first left no error, so a faulty source leaves the output folder
 * untouched. Reading goes on after a fault, which lets one run report many of them.
 */
#include "tools/content/content_compiler.h"

#include <algorithm>

#include "tools/content/font_source.h"
#include "tools/content/image_assembly.h"
#include "tools/content/image_catalogue.h"
#include "tools/content/image_source.h"
#include "tools/content/map_source.h"
#include "tools/content/output_folder.h"
#include "tools/content/palette_source.h"
#include "tools/content/shipped_formats.h"

namespace fs = std::filesystem;

namespace {

// The .txt files of a subfolder, sorted so that messages come in a stable order.
std::vector<fs::path> SourcesIn(const fs::path& folder) {
  // A folder that does not exist gives an empty list, and the caller decides whether that is a
  // fault.
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Works on the path text alone and uses forward slashes, e.g. images/a.txt.
std::string ShownName(const fs::path& contentDir, const fs::path& file) {
  return file.lexically_relative(contentDir).generic_string();
}

struct Sources {
  Palette palette;
  std::map<std::string, Picture> images;
  FontDots font{};
  std::vector<MapSource> maps;
};

void ReadAll(const CompileOptions& options, Sources& sources, Diagnostics& diagnostics) {
  const fs::path& dir = options.contentDir;
  // The palette comes first because image legends look colour names up in it.
  const auto paletteFiles = SourcesIn(dir / "palette");
  if (paletteFiles.empty()) diagnostics.Error(SourcePlace{"palette", 0, 0}, "no palette files");
  for (const fs::path& path : paletteFiles) {
    SourceFile file;
    if (ReadSourceFile(path, ShownName(dir, path), file, diagnostics)) {
      ReadPaletteSource(file, sources.palette, diagnostics);
    }
  }

  // Images from all files are collected before assembly, because a ground may be defined in
  // another file or further down.
  ImageSources images;
  for (const fs::path& path : SourcesIn(dir / "images")) {
    SourceFile file;
    if (ReadSourceFile(path, ShownName(dir, path), file, diagnostics)) {
      ReadImageSource(file, sources.palette, images, diagnostics);
    }
  }
  sources.images = AssembleImages(images, options.partial, diagnostics);

  SourceFile font;
  if (ReadSourceFile(dir / "font.txt", "font.txt", font, diagnostics)) {
    sources.font = ReadFontSource(font, diagnostics);
  }

  for (const fs::path& path : SourcesIn(dir / "maps")) {
    SourceFile file;
    if (ReadSourceFile(path, ShownName(dir, path), file, diagnostics)) {
      ReadMapSource(file, sources.maps, diagnostics);
    }
  }
  CheckMapSet(sources.maps, !options.partial, diagnostics);
}

bool WriteAll(const Sources& sources, const OutputFolder& out, CompileResult& result) {
  std::string error;
  auto write = [&](const std::string& name, const auto& bytes) {
    if (!out.Write(name, bytes, error)) {
      result.messages.push_back(error);
      return false;
    }
    // Counts only finished writes, so after a failure it tells how many files were already
    // written.
    ++result.filesWritten;
    return true;
  };
  if (!write("zq.pal", BlockFile(PaletteBlock(sources.palette)))) return false;
  for (const auto& [name, picture] : sources.images) {
    // The names here passed the catalogue check when their sources were read, so the lookup finds
    // a slot.
    if (!write("tiles/" + std::string(FindImageSlot(name)->file), BlockFile(PutImage(picture)))) return false;
  }
  if (!write("font.dat", FontDatText(sources.font))) return false;
  for (const MapSource& map : sources.maps) {
    if (!write("maps/" + map.name + ".map", MapFileText(map.rows, map.columns, map.tiles))) return false;
  }
  return true;
}

}  // namespace

CompileResult CompileContent(const CompileOptions& options) {
  CompileResult result;
  Diagnostics diagnostics;
  Sources sources;
  ReadAll(options, sources, diagnostics);
  result.messages = diagnostics.Messages();
  // Notes do not count as errors, so a partial build that left images out still writes the rest.
  result.notes = diagnostics.Notes();
  if (diagnostics.HasErrors()) return result;  // nothing half-made reaches the game folder
  result.ok = WriteAll(sources, OutputFolder(options.outputDir), result);
  return result;
}
