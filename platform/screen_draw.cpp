// Drawing primitives of the graphics modes. Points off the screen are skipped
// silently; only the image blitter insists on lying inside the screen.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine.h"
#include "platform/screen.h"

namespace {

// Checks mode and colour as the old graphics statements did.
void RequireGraphics(Machine& m, int colour, const char* service) {
  if (m.screen.mode == ModeText80 || colour < 0 || colour > MaxColour(m.screen)) {
    FatalError(m, err::IllegalFunctionCall, service);
  }
}

void Plot(ScreenState& s, int x, int y, int colour) {
  const int w = ScreenWidth(s), h = ScreenHeight(s);
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  s.pixels[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(colour);
  if constexpr (kCountDrawingWork) ++s.work.points;
}

// The row y from xa to xb (either order), clipped: one memset.
void HorizontalLine(ScreenState& s, int xa, int xb, int y, int colour) {
  const int w = ScreenWidth(s);
  if (y < 0 || y >= ScreenHeight(s)) return;
  const int left = std::max(std::min(xa, xb), 0), right = std::min(std::max(xa, xb), w - 1);
  if (left > right) return;
  std::memset(s.pixels.data() + static_cast<std::size_t>(y) * w + left, colour, static_cast<std::size_t>(right - left + 1));
  if constexpr (kCountDrawingWork) {
    ++s.work.fillRuns;
    s.work.fillBytes += static_cast<std::uint64_t>(right - left + 1);
  }
}

// The column x from ya to yb (either order), clipped.
void VerticalLine(ScreenState& s, int x, int ya, int yb, int colour) {
  const int w = ScreenWidth(s);
  if (x < 0 || x >= w) return;
  const int top = std::max(std::min(ya, yb), 0), bottom = std::min(std::max(ya, yb), ScreenHeight(s) - 1);
  for (int y = top; y <= bottom; ++y) s.pixels[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(colour);
  if constexpr (kCountDrawingWork) {
    if (top <= bottom) s.work.points += static_cast<std::uint64_t>(bottom - top + 1);
  }
}

void Line(ScreenState& s, int x1, int y1, int x2, int y2, int colour) {
  // A level or upright line is the run between its end points, the very
  // pixels the stepping below visits; every box and curtain is made of them.
  if (y1 == y2) {
    HorizontalLine(s, x1, x2, y1, colour);
    return;
  }
  if (x1 == x2) {
    VerticalLine(s, x1, y1, y2, colour);
    return;
  }
  // Integer stepping along the longer axis, both end points drawn.
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1;
  while (true) {
    Plot(s, x, y, colour);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) { err -= dy; x += sx; }
    if (e2 < dx) { err += dx; y += sy; }
  }
}

void Ellipse(ScreenState& s, int cx, int cy, std::int64_t rx, std::int64_t ry, int colour) {
  auto plot4 = [&](std::int64_t x, std::int64_t y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    Plot(s, cx + ix, cy + iy, colour);
    Plot(s, cx - ix, cy + iy, colour);
    Plot(s, cx + ix, cy - iy, colour);
    Plot(s, cx - ix, cy - iy, colour);
  };
  if (rx == 0 || ry == 0) {  // degenerate: a line (or a point)
    Line(s, cx - static_cast<int>(rx), cy - static_cast<int>(ry), cx + static_cast<int>(rx), cy + static_cast<int>(ry), colour);
    return;
  }
  const std::int64_t twoA2 = 2 * rx * rx, twoB2 = 2 * ry * ry;
  // The flat part of the quadrant, stepping y.
  std::int64_t x = rx, y = 0;
  std::int64_t xChange = ry * ry * (1 - 2 * rx), yChange = rx * rx, error = 0;
  std::int64_t stopX = twoB2 * rx, stopY = 0;
  while (stopX >= stopY) {
    plot4(x, y);
    ++y;
    stopY += twoA2;
    error += yChange;
    yChange += twoA2;
    if (2 * error + xChange > 0) {
      --x;
      stopX -= twoB2;
      error += xChange;
      xChange += twoB2;
    }
  }
  // The steep part, stepping x.
  x = 0;
  y = ry;
  xChange = ry * ry;
  yChange = rx * rx * (1 - 2 * ry);
  error = 0;
  stopX = 0;
  stopY = twoA2 * ry;
  while (stopX <= stopY) {
    plot4(x, y);
    ++x;
    stopX += twoB2;
    error += xChange;
    xChange += twoB2;
    if (2 * error + yChange > 0) {
      --y;
      stopY -= twoA2;
      error += yChange;
      yChange += twoA2;
    }
  }
}

}  // namespace

void DrawPoint(Machine& m, int x, int y, int colour) {
  RequireGraphics(m, colour, "DrawPoint");
  Plot(m.screen, x, y, colour);
  MarkScreenChanged(m.screen);
}

void DrawLine(Machine& m, int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics(m, colour, "DrawLine");
  Line(m.screen, x1, y1, x2, y2, colour);
  MarkScreenChanged(m.screen);
}

void DrawBox(Machine& m, int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics(m, colour, "DrawBox");
  Line(m.screen, x1, y1, x2, y1, colour);
  Line(m.screen, x1, y2, x2, y2, colour);
  Line(m.screen, x1, y1, x1, y2, colour);
  Line(m.screen, x2, y1, x2, y2, colour);
  MarkScreenChanged(m.screen);
}

void FillBox(Machine& m, int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics(m, colour, "FillBox");
  ScreenState& s = m.screen;
  const int w = ScreenWidth(s);
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), w - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), ScreenHeight(s) - 1);
  if (left <= right && top <= bottom) {
    for (int y = top; y <= bottom; ++y) {
      std::memset(s.pixels.data() + static_cast<std::size_t>(y) * w + left, colour, static_cast<std::size_t>(right - left + 1));
    }
    if constexpr (kCountDrawingWork) {
      s.work.fillRuns += static_cast<std::uint64_t>(bottom - top + 1);
      s.work.fillBytes += static_cast<std::uint64_t>(bottom - top + 1) * static_cast<std::uint64_t>(right - left + 1);
    }
  }
  MarkScreenChanged(m.screen);
}

namespace {

// The first pixel at or after `from` and before `end` that is not `colour`,
// or `end`.
int SkipColour(const std::uint8_t* row, int from, int end, std::uint8_t colour) {
  // Eight pixels at a time: a row of the border colour can be a whole row.
  const std::uint64_t pattern = 0x0101010101010101ull * colour;
  for (; from + 8 <= end; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, row + from, 8);
    if (const std::uint64_t diff = word ^ pattern; diff != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff);
      return from + bit / 8;
    }
  }
  while (from < end && row[from] == colour) ++from;
  return from;
}

// The first pixel at or after `from` and before `end` that is `colour`, or `end`.
int FindColour(const std::uint8_t* row, int from, int end, std::uint8_t colour) {
  if (from >= end) return end;
  const void* hit = std::memchr(row + from, colour, static_cast<std::size_t>(end - from));
  return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) : end;
}

// Fills the area around (x, y) when the fill colour is the border colour, so
// that a filled pixel closes itself: every run of the area is found with
// memchr and filled with memset once. The scan-line fill of Heckbert
// (Graphics Gems, 1990): a segment says that row `y - dy` was filled over
// [left, right] and row `y` is to be explored there; the row it came from is
// looked at again only where the new run reaches past the old one.
void FillSelfClosing(ScreenState& s, int x, int y, std::uint8_t border) {
  struct Segment {
    int y, left, right, dy;
  };
  const int w = ScreenWidth(s), h = ScreenHeight(s);
  std::vector<Segment> segments;
  segments.reserve(64);
  auto push = [&](int row, int left, int right, int dy) {
    if (row + dy >= 0 && row + dy < h) segments.push_back({row, left, right, dy});
  };
  push(y, x, x, 1);
  push(y + 1, x, x, -1);
  while (!segments.empty()) {
    const Segment seg = segments.back();
    segments.pop_back();
    const int row = seg.y + seg.dy;
    std::uint8_t* p = s.pixels.data() + static_cast<std::size_t>(row) * w;
    // The run through `seg.left` reaches leftwards first; without one, the
    // first run that starts inside [seg.left, seg.right].
    int px = seg.left;
    while (px >= 0 && p[px] != border) --px;
    int left = px + 1;
    if (left <= seg.left) {
      if (left < seg.left) push(row, left, seg.left - 1, -seg.dy);  // reaches past the old run's left end
      px = seg.left;
    } else {
      px = SkipColour(p, seg.left + 1, seg.right + 1, border);
      if (px > seg.right) continue;
      left = px;
    }
    // Each run, open from `left` to `px`: found to its right end, filled at
    // once, the next row explored under it and the old row where it reaches
    // past seg.right; then on to the next run that starts inside.
    do {
      const int end = FindColour(p, px + 1, w, border);
      std::memset(p + left, border, static_cast<std::size_t>(end - left));
      if constexpr (kCountDrawingWork) {
        ++s.work.fillRuns;
        s.work.fillBytes += static_cast<std::uint64_t>(end - left);
      }
      push(row, left, end - 1, seg.dy);
      if (end > seg.right + 1) push(row, seg.right + 1, end - 1, -seg.dy);
      px = SkipColour(p, end + 1, seg.right + 1, border);
      left = px;
    } while (px <= seg.right);
  }
}

// Fills the area around (x, y) with a colour other than the border's: filled
// pixels stay open, so `visited` keeps the fill finite.
void FillWithVisited(ScreenState& s, int x, int y, std::uint8_t colour, std::uint8_t border) {
  const int w = ScreenWidth(s), h = ScreenHeight(s);
  auto at = [&](int px, int py) -> std::uint8_t& { return s.pixels[static_cast<std::size_t>(py) * w + px]; };
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(w) * h, 0);
  auto open = [&](int px, int py) { return at(px, py) != border && !visited[static_cast<std::size_t>(py) * w + px]; };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < w - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      at(px, sy) = colour;
      visited[static_cast<std::size_t>(sy) * w + px] = 1;
    }
    if constexpr (kCountDrawingWork) {
      ++s.work.fillRuns;
      s.work.fillBytes += static_cast<std::uint64_t>(right - left + 1);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) seeds.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
}

}  // namespace

void FloodFill(Machine& m, int x, int y, int colour, int border) {
  RequireGraphics(m, colour, "FloodFill");
  RequireGraphics(m, border, "FloodFill");
  ScreenState& s = m.screen;
  const int w = ScreenWidth(s), h = ScreenHeight(s);
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const auto borderColour = static_cast<std::uint8_t>(border);
  if (s.pixels[static_cast<std::size_t>(y) * w + x] == borderColour) return;
  // Every pixel not of the border colour that a path of such pixels joins to
  // (x, y), stepping up, down, left or right, takes the fill colour.
  if (colour == border) {
    FillSelfClosing(s, x, y, borderColour);
  } else {
    FillWithVisited(s, x, y, static_cast<std::uint8_t>(colour), borderColour);
  }
  MarkScreenChanged(m.screen);
}

void DrawCircle(Machine& m, int x, int y, float radius, int colour) {
  RequireGraphics(m, colour, "DrawCircle");
  if (!(radius >= 0)) return;
  // The vertical radius is shortened to about 5/6 so that the circle looks
  // round on a 4:3 display of the 320x200 screen.
  const double vertical = m.screen.mode == ModeGraphics256 ? radius * 213.0 / 256.0 : radius * 0.729;
  const auto rx = std::llround(radius);
  const auto ry = std::llround(vertical);
  if (rx > 100000 || ry > 100000) return;  // nothing of it can be on the screen's rows
  Ellipse(m.screen, x, y, rx, ry, colour);
  MarkScreenChanged(m.screen);
}

namespace {

// Combines `height` rows of `width` source pixels into the 320-wide screen at
// `frame`, one row at a time.
template <typename Combine>
void BlitRows(std::uint8_t* frame, const std::uint8_t* source, int width, int height, Combine combine) {
  for (int row = 0; row < height; ++row) {
    std::uint8_t* line = frame + static_cast<std::size_t>(row) * 320;
    const std::uint8_t* from = source + static_cast<std::size_t>(row) * width;
    for (int col = 0; col < width; ++col) line[col] = combine(line[col], from[col]);
  }
}

// One row of a tile, through locals so that the compiler, free of any
// question of overlap, makes it one vector load, op and store.
template <typename Combine>
void BlitTileRow(std::uint8_t* line, const std::uint8_t* source, Combine combine) {
  std::uint8_t to[kTilePixels], from[kTilePixels];
  std::memcpy(to, line, kTilePixels);
  std::memcpy(from, source, kTilePixels);
  for (int col = 0; col < kTilePixels; ++col) to[col] = combine(to[col], from[col]);
  std::memcpy(line, to, kTilePixels);
}

// A tile with its rows written out, no loop left to count.
template <typename Combine, std::size_t... Rows>
void BlitTile(std::uint8_t* frame, const std::uint8_t* source, Combine combine, std::index_sequence<Rows...>) {
  (BlitTileRow(frame + Rows * 320, source + Rows * kTilePixels, combine), ...);
}

bool IsTile(int width, int height) { return width == kTilePixels && height == kTilePixels; }

template <typename Combine>
void Blit(std::uint8_t* frame, const std::uint8_t* source, int width, int height, Combine combine) {
  if (IsTile(width, height)) {
    BlitTile(frame, source, combine, std::make_index_sequence<kTilePixels>());
  } else {
    BlitRows(frame, source, width, height, combine);
  }
}

}  // namespace

void DrawImage(Machine& m, int x, int y, std::span<const std::int16_t> image, RasterOp op) {
  ScreenState& s = m.screen;
  if (s.mode != ModeGraphics256 || image.size() < 2) FatalError(m, err::IllegalFunctionCall, "DrawImage");
  const int widthBits = image[0];
  const int height = image[1];
  const int width = widthBits / 8;
  if (width <= 0 || height <= 0) FatalError(m, err::IllegalFunctionCall, "DrawImage");
  if (x < 0 || y < 0 || x + width - 1 > 319 || y + height - 1 > 199) FatalError(m, err::IllegalFunctionCall, "DrawImage");
  const std::size_t bytes = 4 + static_cast<std::size_t>(width) * height;
  if (bytes > image.size() * 2) FatalError(m, err::IllegalFunctionCall, "DrawImage");
  // Pixel k is byte 4 + k of the word array, low byte of each word first:
  // on a little-endian host that is simply the array's own memory.
  std::vector<std::uint8_t> swapped;
  const std::uint8_t* source = reinterpret_cast<const std::uint8_t*>(image.data());
  if constexpr (std::endian::native != std::endian::little) {
    swapped.resize(bytes);
    for (std::size_t b = 0; b < bytes; ++b) {
      const auto word = static_cast<std::uint16_t>(image[b / 2]);
      swapped[b] = static_cast<std::uint8_t>(b % 2 == 0 ? word & 0xFF : word >> 8);
    }
    source = swapped.data();
  }
  source += 4;
  std::uint8_t* frame = s.pixels.data() + static_cast<std::size_t>(y) * 320 + x;
  if constexpr (kCountDrawingWork) {
    if (IsTile(width, height)) {
      ++s.work.tiles;
    } else {
      s.work.copyRows += static_cast<std::uint64_t>(height);
      s.work.copyBytes += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    }
  }
  // The op is chosen once per image, not once per row.
  switch (op) {
    case RasterCopy:
      Blit(frame, source, width, height, [](std::uint8_t, std::uint8_t from) { return from; });
      break;
    case RasterAnd:
      Blit(frame, source, width, height, [](std::uint8_t to, std::uint8_t from) { return static_cast<std::uint8_t>(to & from); });
      break;
    case RasterOr:
      Blit(frame, source, width, height, [](std::uint8_t to, std::uint8_t from) { return static_cast<std::uint8_t>(to | from); });
      break;
  }
  MarkScreenChanged(s);
}
