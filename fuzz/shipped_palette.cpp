#include "fuzz/shipped_palette.h"

#include <string_view>

#include "tools/content/diagnostics.h"
#include "tools/content/source_text.h"

// The palette sources of the content folder, joined (made by the build).
std::string_view ShippedPaletteText();

Palette ShippedPalette() {
  Diagnostics diagnostics;
  Palette palette;
  ReadPaletteSource(SourceFromText("palette", ShippedPaletteText(), diagnostics), palette, diagnostics);
  return palette;
}
