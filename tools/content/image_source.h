// The image sources: legends of palette colours, tile-sized (or sized) grids, and
// mask lines, as read from the files of images/.
#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"
#include "tools/content/diagnostics.h"
#include "tools/content/palette_source.h"
#include "tools/content/source_text.h"

// A pixel of a source grid: a palette index 0..255, or clear.
inline constexpr int kClearPixel = -1;

struct ImageSource {
  std::string name;
  SourcePlace at;  // the name in the header line
  int width = kTilePixels;  // a tile unless the header names a size
  int height = kTilePixels;
  std::string ground;  // "" unless drawn "on GROUND"
  SourcePlace groundAt;
  std::vector<int> pixels;  // row-major, kClearPixel or an index
};

struct MaskSource {
  std::string mask;
  std::string sprite;
  SourcePlace at;        // the mask's name
  SourcePlace spriteAt;  // the sprite's name
};

struct ImageSources {
  std::vector<ImageSource> images;
  std::vector<MaskSource> masks;
};

// Reads one file of images/. Faults of a single header or grid (an unknown
// name, a size that does not fit, an unknown legend character, a wrong row)
// are reported here; faults between definitions are the assembly's.
void ReadImageSource(const SourceFile& file, const Palette& palette, ImageSources& sources,
                     Diagnostics& diagnostics);
