// The content compiler's palette source reader; what it accepts is written
// as the palette's block file.
#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_game.h"
#include "tools/content/palette_source.h"
#include "tools/content/shipped_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Diagnostics diagnostics;
  const SourceFile file = SourceFromText("palette/fuzz.txt", AsText(data, size), diagnostics);
  Palette palette;
  ReadPaletteSource(file, palette, diagnostics);
  if (!diagnostics.HasErrors()) BlockFile(PaletteBlock(palette));
  return 0;
}
