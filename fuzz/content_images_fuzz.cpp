// The content compiler's image source reader, over the shipped palette; the
// images it accepts are assembled (grounds, masks) and written as block files.
#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_game.h"
#include "fuzz/shipped_palette.h"
#include "tools/content/image_assembly.h"
#include "tools/content/image_source.h"
#include "tools/content/shipped_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Read once: a constant of the harness, the same for every input.
  static const Palette palette = ShippedPalette();
  Diagnostics diagnostics;
  const SourceFile file = SourceFromText("images/fuzz.txt", AsText(data, size), diagnostics);
  ImageSources sources;
  ReadImageSource(file, palette, sources, diagnostics);
  if (diagnostics.HasErrors()) return 0;
  for (const auto& [name, picture] : AssembleImages(sources, true, diagnostics)) BlockFile(PutImage(picture));
  return 0;
}
