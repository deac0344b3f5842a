// Where the picture goes in the window: the 4:3 area the old monitor showed,
// centred and letterboxed. Kept free of window-system types so it can be
// tested alone.
#pragma once

struct ViewportRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ViewportRect&) const = default;
};

// Share of the largest 4:3 width that a whole multiple of the picture's width
// must reach to be preferred over the largest 4:3 area (in percent).
inline constexpr int kIntegerWidthMinPercent = 90;

// The 4:3 rectangle for a picture of sourceWidth x sourceHeight pixels in an
// output of outputWidth x outputHeight pixels.
//
// The rule: take the largest 4:3 rectangle that fits the output. If a whole
// multiple of the source width (at least 1x) is at least
// kIntegerWidthMinPercent of that width, shrink to the largest such multiple,
// so every source column gets the same number of output columns; otherwise
// keep the largest rectangle and let the scaler spread the remainder. The
// rectangle is centred; its height is its width * 3 / 4 rounded to nearest,
// never more than the output. An empty output gives an empty rectangle.
ViewportRect FitViewport(int outputWidth, int outputHeight, int sourceWidth, int sourceHeight);
