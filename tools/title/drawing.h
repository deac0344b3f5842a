// The drawing primitives of the title picture: paints that choose a palette
// entry per pixel (flat, or a ramp laid along a line or around a centre and
// dithered), and masks of shapes to fill with them.
#pragma once

#include <cstdint>
#include <vector>

namespace title {

// Pixel geometry: pixel (x, y) covers the square from x to x+1 and y to y+1,
// so its centre is (x + 0.5, y + 0.5). Shapes cover the pixels whose centres
// they contain.
struct Point {
  double x = 0, y = 0;
};

enum class Dither {
  Ordered,  // a 4x4 Bayer pattern between neighbouring ramp entries
  Noise,    // a random threshold per pixel
  None,     // hard bands
};

// A ramp entry: a palette index, or kClear for "leave the pixel as it is",
// so that a ramp ending in kClear dithers away into whatever lies below.
using Entry = int;
inline constexpr Entry kClear = -1;

struct Paint {
  enum class Kind { Flat, Linear, Radial };
  Kind kind = Kind::Flat;
  std::vector<Entry> ramp;  // first to last; Flat uses ramp[0]
  // Linear: the ramp runs from `from` (first entry) to `to` (last entry) and
  // is held beyond both. Radial: first entry at `from`, the last on the
  // ellipse of radii `to.x`, `to.y` around it and outside.
  Point from, to;
  Dither dither = Dither::Ordered;
  double grain = 0;  // random shift of a pixel's ramp position, up to +-grain/2 entries
  std::uint32_t seed = 0;

  Entry At(int x, int y) const;
};

// A hash of a few numbers to 32 bits; the random source of every pattern, so
// that a pixel's value does not depend on drawing order.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0, std::uint32_t d = 0);
// The same as a number in [0, 1).
double HashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0, std::uint32_t d = 0);

class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), on_(static_cast<std::size_t>(width) * height, 0) {}
  int width() const { return width_; }
  int height() const { return height_; }
  bool Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && on_[static_cast<std::size_t>(y) * width_ + x];
  }
  void Set(int x, int y, bool v = true) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) on_[static_cast<std::size_t>(y) * width_ + x] = v;
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> on_;
};

Mask RectMask(int width, int height, int x0, int y0, int x1, int y1);  // corners inclusive
Mask EllipseMask(int width, int height, Point centre, double rx, double ry);
Mask PolygonMask(int width, int height, const std::vector<Point>& corners);  // even-odd rule
// Everything from the line down to row `bottom`. `top[x]` is the line's
// height at the centre of column x, NaN where the line does not reach.
Mask RidgeMask(int width, int height, const std::vector<double>& top, int bottom);
// The pixels within width/2 of the polyline.
Mask StrokeMask(int width, int height, const std::vector<Point>& points, double strokeWidth);
// Grows a mask by a disc of the radius; shifts it.
Mask Grow(const Mask& mask, int radius);
Mask Shift(const Mask& mask, int dx, int dy);

// The heights of a polyline whose points run left to right, sampled at the
// centre of each column. With roughness > 0 every segment is broken up by
// midpoint displacement: a piece of length L has its middle moved up or down
// by up to roughness * L / 64 pixels, and the halves again, down to pieces
// of two pixels.
std::vector<double> RidgeLine(int width, const std::vector<Point>& points, double roughness, std::uint32_t seed);

// A closed outline broken up the same way, each piece's middle moved across
// the piece.
std::vector<Point> RoughOutline(const std::vector<Point>& corners, double roughness, std::uint32_t seed);

}  // namespace title
