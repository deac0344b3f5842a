// The content compiler's map source reader and its check of the map set; the
// maps it accepts are written as map files.
#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_game.h"
#include "tools/content/map_source.h"
#include "tools/content/shipped_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Diagnostics diagnostics;
  const SourceFile file = SourceFromText("maps/fuzz.txt", AsText(data, size), diagnostics);
  std::vector<MapSource> maps;
  ReadMapSource(file, maps, diagnostics);
  CheckMapSet(maps, false, diagnostics);
  if (diagnostics.HasErrors()) return 0;
  for (const MapSource& map : maps) MapFileText(map.rows, map.columns, map.tiles);
  return 0;
}
