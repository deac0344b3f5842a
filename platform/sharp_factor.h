// The whole factor by which a display enlarges the picture along one axis
// before its one smooth pass to the pixels it covers there. The smallest
// factor that reaches them means the pass only shrinks, by less than one
// factor, so every source pixel keeps its share of the screen to within one
// output pixel, blended only at its edges (platform/sdl/viewport.h). The
// window and the page both enlarge so.
#pragma once

#include <algorithm>

// `shown` output pixels for `source` pixels of the picture; held to
// `maxPixels` of enlarged picture (0: no limit), at least 1.
inline int SharpFactor(int shown, int source, int maxPixels = 0) {
  if (source <= 0) return 1;
  int factor = (shown + source - 1) / source;
  if (maxPixels > 0) factor = std::min(factor, maxPixels / source);
  return std::max(1, factor);
}
