#include "platform/sdl/viewport.h"

#include <algorithm>

namespace {

// Height of a 4:3 rectangle of the given width, rounded to nearest.
int HeightFor(int width) { return (width * 3 + 2) / 4; }

}  // namespace

ViewportRect FitViewport(int outputWidth, int outputHeight, int sourceWidth, int sourceHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  // The source height does not change the shape: every picture of the old
  // monitor filled the same 4:3 tube, whatever its resolution.
  (void)sourceHeight;

  // Largest 4:3 width that fits: limited by the width itself, or by the height.
  int width = std::min(outputWidth, outputHeight * 4 / 3);
  width = std::max(width, 1);

  if (sourceWidth > 0) {
    const int multiple = width / sourceWidth * sourceWidth;
    if (multiple > 0 && multiple * 100 >= width * kIntegerWidthMinPercent) width = multiple;
  }

  const int height = std::clamp(HeightFor(width), 1, outputHeight);
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}
