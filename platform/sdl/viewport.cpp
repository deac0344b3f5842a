/*
 * Works out by plain arithmetic where a picture lands in an output and by which whole factors it
 * is enlarged first. LayOutPicture turns the options into a shape, then either fits that shape
 * through SharpLayout or searches pairs of whole factors, with ShapeError as the yardstick.
 * InitialWindowSize uses the same FitShape for a new window. Nothing is kept between calls.
 */
#include "platform/sdl/viewport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sharp_factor.h"

namespace {

// The shape the picture is shown in, as width : height.
struct Shape {
  int w = 4;
  int h = 3;
};

Shape ShapeOf(int sourceWidth, int sourceHeight, const ScalingOptions& options) {
  if (options.aspectCorrection) return {4, 3};
  return {sourceWidth, sourceHeight};
}

// The largest rectangle of the shape in the output, centred.
ViewportRect FitShape(int outputWidth, int outputHeight, Shape shape) {
  // Multiplied in 64 bits so that a large output cannot overflow the product. A 1000x700 output at
  // 4:3 has room for 933 columns by its height, and 933 columns give back a height of 700.
  const auto limitByHeight = static_cast<int>(std::int64_t{outputHeight} * shape.w / shape.h);
  const int width = std::max(1, std::min(outputWidth, limitByHeight));
  // Height at the shape, rounded to nearest.
  const auto exact = (std::int64_t{width} * shape.h * 2 + shape.w) / (std::int64_t{shape.w} * 2);
  // The upper bound matters when the width had to be raised to 1: a 200:320 shape in a 5x1 output
  // gets width 0, then 1, and the rounded height of 2 is cut back to 1.
  const int height = static_cast<int>(std::clamp<std::int64_t>(exact, 1, outputHeight));
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PictureLayout SharpLayout(int outputWidth, int outputHeight, int sourceWidth, int sourceHeight, Shape shape,
                          int maxTextureWidth, int maxTextureHeight) {
  PictureLayout layout;
  layout.area = FitShape(outputWidth, outputHeight, shape);
  layout.prescaleX = SharpFactor(layout.area.w, sourceWidth, maxTextureWidth);
  layout.prescaleY = SharpFactor(layout.area.h, sourceHeight, maxTextureHeight);
  return layout;
}

// How far kx x ky multiples of the source are from the shape: |log| of the
// ratio of their proportions to the shape's.
double ShapeError(int kx, int ky, int sourceWidth, int sourceHeight, Shape shape) {
  // The logarithm makes too wide and too narrow count alike. For 320x200 at 4:3, factors 3x4 give
  // a ratio of 0.9 and an error near 0.105, while 4x4 give 1.2 and 0.182; the 15 percent tolerance
  // is near 0.140.
  const double ratio = (double(kx) * sourceWidth * shape.h) / (double(ky) * sourceHeight * shape.w);
  return std::abs(std::log(ratio));
}

}  // namespace

PictureLayout LayOutPicture(int outputWidth, int outputHeight, int sourceWidth, int sourceHeight,
                            const ScalingOptions& options, int maxTextureWidth, int maxTextureHeight) {
  // Must come before the divisions by the source size below. The caller gets an empty area with
  // both factors 1.
  if (outputWidth <= 0 || outputHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return {};
  const Shape shape = ShapeOf(sourceWidth, sourceHeight, options);

  int maxKx = outputWidth / sourceWidth;
  int maxKy = outputHeight / sourceHeight;
  if (maxTextureWidth > 0) maxKx = std::min(maxKx, maxTextureWidth / sourceWidth);
  if (maxTextureHeight > 0) maxKy = std::min(maxKy, maxTextureHeight / sourceHeight);
  if (options.scaling == Scaling::Sharp || maxKx < 1 || maxKy < 1) {
    return SharpLayout(outputWidth, outputHeight, sourceWidth, sourceHeight, shape, maxTextureWidth,
                       maxTextureHeight);
  }

  // For each height factor, the width factor nearest the shape; then the
  // largest acceptable pair, or the nearest when none is acceptable.
  const double tolerance = std::log(1.0 + kIntegerShapeTolerancePercent / 100.0) + 1e-9;
  struct Candidate {
    int kx = 0, ky = 0;
    double error = 0;
    bool accepted = false;
  };
  std::optional<Candidate> best;
  for (int ky = 1; ky <= maxKy; ++ky) {
    // The width factor that would hit the shape exactly, usually a fraction. With 320x200 at 4:3
    // and ky = 4 it is 3.33, so 3 and 4 are tried and 3 has the smaller error. In a narrow output
    // both clamp to maxKx, and the error shows the misfit.
    const double ideal = double(ky) * sourceHeight * shape.w / (double(sourceWidth) * shape.h);
    const int below = std::clamp(static_cast<int>(std::floor(ideal)), 1, maxKx);
    const int above = std::clamp(static_cast<int>(std::ceil(ideal)), 1, maxKx);
    const double belowError = ShapeError(below, ky, sourceWidth, sourceHeight, shape);
    const double aboveError = ShapeError(above, ky, sourceWidth, sourceHeight, shape);
    Candidate c{aboveError <= belowError ? above : below, ky, std::min(belowError, aboveError), false};
    c.accepted = c.error <= tolerance;
    if (!best) {
      best = c;
      continue;
    }
    const long area = long{c.kx} * c.ky;
    const long bestArea = long{best->kx} * best->ky;
    const bool sameError = std::abs(c.error - best->error) <= 1e-12;
    bool better;
    // An accepted shape beats a larger one that is not. For 320x200 in 1280x800, the pairs 1x1,
    // 2x2 and 3x3 are all rejected with the same error, then 3x4 is accepted and wins, giving
    // 960x800 at x = 160.
    if (c.accepted != best->accepted) {
      better = c.accepted;
    } else if (c.accepted) {
      better = area > bestArea || (area == bestArea && c.error < best->error);
    } else {
      // Pairs of equal proportions can differ in the last bits of their logarithms, so errors this
      // close count as a tie and the area decides.
      better = (!sameError && c.error < best->error) || (sameError && area > bestArea);
    }
    if (better) best = c;
  }
  // Always set here: maxKy is at least 1, so the loop ran at least once.
  const int bestKx = best->kx, bestKy = best->ky;

  PictureLayout layout;
  const int width = bestKx * sourceWidth;
  const int height = bestKy * sourceHeight;
  layout.area = {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
  layout.prescaleX = bestKx;
  layout.prescaleY = bestKy;
  return layout;
}

WindowSize InitialWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return {960, 720};
  const int width = usableWidth * kInitialWindowPercent / 100;
  const int height = usableHeight * kInitialWindowPercent / 100;
  // The minimum is applied after the percentage and before the fit. A usable area of 1920x1080
  // gives 1632x918, in which 4:3 fits as 1224x918.
  const ViewportRect fit = FitShape(std::max(width, 320), std::max(height, 240), Shape{4, 3});
  return {fit.w, fit.h};
}
