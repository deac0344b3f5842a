// Where the picture goes in the window and how it is blown up on the way.
// Kept free of window-system types so it can be tested alone.
//
// The picture is first enlarged on the processor by whole factors (every
// pixel becomes a block of prescaleX x prescaleY texels), then drawn into its
// area in one linear pass. With the factors at or just above the area's size,
// the linear pass only shrinks, by less than one factor: each output pixel
// reads at most two neighbouring texels, so pixels keep their size to within
// one output pixel and only the one output row or column on a pixel edge can
// be blended. That is what keeps the picture sharp at any size.
#pragma once

#include <cstdint>

enum class Scaling : std::uint8_t {
  // The largest area of the right shape, pixels blown up to it sharply.
  Sharp,
  // Whole multiples only: every pixel is exactly prescaleX x prescaleY output
  // pixels, and the area is as near the right shape as such multiples allow.
  Integer,
};

struct ScalingOptions {
  Scaling scaling = Scaling::Sharp;
  // On: the 4:3 shape of the old monitor, whatever the mode's resolution.
  // Off: square pixels, the picture in its own proportions.
  bool aspectCorrection = true;
  bool operator==(const ScalingOptions&) const = default;
};

struct ViewportRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ViewportRect&) const = default;
};

struct PictureLayout {
  ViewportRect area;  // centred in the output; empty for an empty output
  int prescaleX = 1;  // whole factors of the processor's enlargement
  int prescaleY = 1;
  bool operator==(const PictureLayout&) const = default;
};

// How far from the right shape an integer area may be and still be preferred
// to a larger one, in percent of the ratio: 320x200 at 3x4 (6:5 for 4:3) is
// accepted, 4x4 (16:10) is not.
inline constexpr int kIntegerShapeTolerancePercent = 15;

// The layout of a sourceWidth x sourceHeight picture in an output of
// outputWidth x outputHeight pixels.
//
// Sharp: the largest rectangle of the shape that fits, its height rounded to
// nearest; the factors are the smallest whole multiples of the source that
// reach the area on each axis (ceil).
// Integer: among factor pairs whose multiple fits the output, the largest
// whose shape is within kIntegerShapeTolerancePercent of the right one, or,
// when none is, the one nearest the shape (the larger on a tie). With aspect
// correction off that is the largest equal pair. When even 1x1 does not fit,
// the picture is laid out as in Sharp.
// In both, a factor whose texture would exceed maxTextureWidth or
// maxTextureHeight (0: no limit) is reduced to fit, down to 1.
PictureLayout LayOutPicture(int outputWidth, int outputHeight, int sourceWidth, int sourceHeight,
                            const ScalingOptions& options, int maxTextureWidth = 0, int maxTextureHeight = 0);

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The first window: the largest 4:3 size within kInitialWindowPercent of the
// desktop's usable area on both axes, at least 320x240. 960x720 when the
// usable area is unknown (not positive).
inline constexpr int kInitialWindowPercent = 85;
WindowSize InitialWindowSize(int usableWidth, int usableHeight);
