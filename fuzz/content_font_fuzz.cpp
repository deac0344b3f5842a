// The content compiler's font source reader; a font it accepts is written as
// font.dat.
#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_game.h"
#include "tools/content/font_source.h"
#include "tools/content/shipped_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Diagnostics diagnostics;
  const SourceFile file = SourceFromText("font.txt", AsText(data, size), diagnostics);
  const FontDots font = ReadFontSource(file, diagnostics);
  if (!diagnostics.HasErrors()) FontDatText(font);
  return 0;
}
