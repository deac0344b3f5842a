/*
 * Draws shapes as pixel masks and picks colours from a ramp. Most shapes are tested at pixel
 * centres, so pixel x stands for x + 0.5. Roughness, grain and noise come from hashing a seed with
 * coordinates, with no generator state, so the same arguments give the same picture in whatever
 * order things are drawn. RidgeLine makes the column heights that RidgeMask fills, with NaN
 * between them for a column that has no ridge.
 */
#include "tools/title/drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace title {

namespace {

// Holds 0 to 15 once each; At turns them into evenly spaced thresholds from 1/32 to 31/32.
constexpr int kBayer4[4][4] = {
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
};

// A coordinate as a hash input, to a sixteenth of a pixel.
std::uint32_t Key(double v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 16))); }

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // The nearest point is the projection on the line, held between the two ends. If a and b
  // coincide, t stays 0 and the result is the distance to that point.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Splits the segment at its middle, moves the middle up or down by a hashed amount, and repeats on
// both halves until they are at most 2 pixels wide. The shift is bounded by roughness * length /
// 64: at roughness 8 a 64-pixel span moves by up to 8 pixels, its halves by up to 4. Points must
// run left to right; a leftward segment sets no column.
void Displace(std::vector<double>& top, Point a, Point b, double roughness, std::uint32_t seed) {
  const int width = static_cast<int>(top.size());
  const double length = b.x - a.x;
  if (length <= 2 || roughness <= 0) {
    // Straight between a and b for the columns whose centres lie in [a.x, b.x].
    const int first = std::max(0, static_cast<int>(std::ceil(a.x - 0.5)));
    const int last = std::min(width - 1, static_cast<int>(std::floor(b.x - 0.5)));
    for (int x = first; x <= last; ++x) {
      const double t = length > 0 ? (x + 0.5 - a.x) / length : 0;
      top[x] = a.y + t * (b.y - a.y);
    }
    return;
  }
  const double shift = (HashUnit(seed, Key(a.x), Key(b.x), 0x5eed) * 2 - 1) * roughness * length / 64;
  const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2 + shift};
  Displace(top, a, middle, roughness, seed);
  Displace(top, middle, b, roughness, seed);
}

// Like Displace, but the middle moves at right angles to the side, so slopes of any direction
// roughen. Only the start of each piece is added: its end is the start of the next, and no point
// is stored twice.
void Crumble(std::vector<Point>& out, Point a, Point b, double roughness, std::uint32_t seed) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length <= 2) {
    out.push_back(a);
    return;
  }
  const double shift = (HashUnit(seed, Key(a.x) ^ Key(b.y) << 12, Key(b.x) ^ Key(a.y) << 12, 0xc0de) * 2 - 1) *
                       roughness * length / 64;
  const Point middle{(a.x + b.x) / 2 - dy / length * shift, (a.y + b.y) / 2 + dx / length * shift};
  Crumble(out, a, middle, roughness, seed);
  Crumble(out, middle, b, roughness, seed);
}

}  // namespace

std::vector<Point> RoughOutline(const std::vector<Point>& corners, double roughness, std::uint32_t seed) {
  if (roughness <= 0) return corners;
  std::vector<Point> out;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Crumble(out, corners[i], corners[(i + 1) % corners.size()], roughness, seed);
  }
  return out;
}

// Each value is mixed into the running result in turn, so the order of the arguments matters.
// Changing a constant or a step redraws everything that is rough, grainy or noisy.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t h = 0x9E3779B9u;
  for (std::uint32_t v : {a, b, c, d}) {
    h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
  }
  return h;
}

// Keeps the top 24 bits and divides by 2 to the 24th, so the result is at least 0 and always below
// 1.
double HashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  return (Hash(a, b, c, d) >> 8) / 16777216.0;
}

// Finds how far along the ramp the pixel lies, then lets a threshold choose between the two
// nearest entries. With 5 entries and t = 0.6 the position is 2.4: undithered it gives entry 2,
// while ordered dithering gives entry 3 on 6 of every 16 pixels. The ramp needs at least one
// entry.
Entry Paint::At(int x, int y) const {
  const int n = static_cast<int>(ramp.size());
  if (kind == Kind::Flat || n == 1) return ramp[0];
  const double px = x + 0.5, py = y + 0.5;
  double t = 0;
  if (kind == Kind::Linear) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    t = length2 > 0 ? ((px - from.x) * dx + (py - from.y) * dy) / length2 : 0;
  } else {
    // For this kind `to` holds the two radii, not a point; a radius of 0 or less drops its axis
    // from the distance.
    const double ex = to.x > 0 ? (px - from.x) / to.x : 0;
    const double ey = to.y > 0 ? (py - from.y) / to.y : 0;
    t = std::sqrt(ex * ex + ey * ey);
  }
  double position = std::clamp(t, 0.0, 1.0) * (n - 1);
  const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
  // Shifts the position by up to half of `grain` either way. The last hash argument differs from
  // the dither noise's, so that the two do not move together.
  if (grain > 0) position += (HashUnit(seed, ux, uy, 1) - 0.5) * grain;
  double threshold = 0.5;
  switch (dither) {
    case Dither::Ordered: threshold = (kBayer4[y & 3][x & 3] + 0.5) / 16; break;
    case Dither::Noise: threshold = HashUnit(seed, ux, uy, 2); break;
    case Dither::None: break;
  }
  const int index = static_cast<int>(std::floor(position + threshold));
  return ramp[std::clamp(index, 0, n - 1)];
}

// Both corners are included and may come in either order: 3 to 5 covers three columns.
Mask RectMask(int width, int height, int x0, int y0, int x1, int y1) {
  Mask m(width, height);
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) m.Set(x, y);
  }
  return m;
}

Mask EllipseMask(int width, int height, Point centre, double rx, double ry) {
  Mask m(width, height);
  if (rx <= 0 || ry <= 0) return m;
  const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - rx)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(centre.x + rx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - ry)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(centre.y + ry)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double ex = (x + 0.5 - centre.x) / rx, ey = (y + 0.5 - centre.y) / ry;
      if (ex * ex + ey * ey <= 1) m.Set(x, y);
    }
  }
  return m;
}

Mask PolygonMask(int width, int height, const std::vector<Point>& corners) {
  Mask m(width, height);
  const std::size_t n = corners.size();
  if (n < 3) return m;
  std::vector<double> crossings;
  for (int y = 0; y < height; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = corners[i], b = corners[(i + 1) % n];
      // Half-open, so a corner shared by two edges on one side of it is counted once and crossings
      // come in pairs. A level edge never passes, which also rules out dividing by zero.
      if ((a.y <= cy && cy < b.y) || (b.y <= cy && cy < a.y)) {
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int first = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      // A centre exactly on the right edge is left out, while one on the left edge is kept, so
      // shapes sharing an edge do not overlap. From 2.0 to 5.0 this fills 2, 3 and 4.
      const int last = std::min(width - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
      for (int x = first; x <= last; ++x) m.Set(x, y);
    }
  }
  return m;
}

Mask RidgeMask(int width, int height, const std::vector<double>& top, int bottom) {
  Mask m(width, height);
  for (int x = 0; x < width && x < static_cast<int>(top.size()); ++x) {
    if (std::isnan(top[x])) continue;
    const int first = std::max(0, static_cast<int>(std::ceil(top[x] - 0.5)));
    for (int y = first; y <= bottom && y < height; ++y) m.Set(x, y);
  }
  return m;
}

Mask StrokeMask(int width, int height, const std::vector<Point>& points, double strokeWidth) {
  Mask m(width, height);
  const double r = strokeWidth / 2;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The last point is paired with itself, so a single point still draws a round dot.
    const Point a = points[i], b = points[i + 1 < points.size() ? i + 1 : i];
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (DistanceToSegment({x + 0.5, y + 0.5}, a, b) <= r) m.Set(x, y);
      }
    }
  }
  return m;
}

Mask Grow(const Mask& mask, int radius) {
  Mask m(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (!mask.Get(x, y)) continue;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          // The added `radius` rounds the disc outwards: at 1 the diagonals count and the block is
          // 3 by 3, while at 2 its four corners are cut.
          if (dx * dx + dy * dy <= radius * radius + radius) m.Set(x + dx, y + dy);
        }
      }
    }
  }
  return m;
}

Mask Shift(const Mask& mask, int dx, int dy) {
  Mask m(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (mask.Get(x, y)) m.Set(x + dx, y + dy);
    }
  }
  return m;
}

std::vector<double> RidgeLine(int width, const std::vector<Point>& points, double roughness, std::uint32_t seed) {
  std::vector<double> top(static_cast<std::size_t>(width), std::numeric_limits<double>::quiet_NaN());
  // Neighbouring segments share a point, and where both cover a column the later one wins.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Displace(top, points[i], points[i + 1], roughness, seed);
  return top;
}

}  // namespace title
