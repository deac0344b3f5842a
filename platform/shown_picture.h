// The picture a display shows, beside the screen it came from. A backend
// with a display brings the screen in when the pacing says to show it,
// learns whether there is anything new to draw, and has the picture written
// through the palette into pixels of its own format: the window into its
// texture, the page onto its canvas. The terminal's pixel pictures and the
// headless model display only ask whether it changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen_image.h"

// Where each 8-bit component sits in a 32-bit pixel; alpha is always opaque.
struct PixelFormat {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  int alphaShift = 24;
};
// 0xAARRGGBB: SDL's ARGB8888.
inline constexpr PixelFormat kPixelArgb{16, 8, 0, 24};
// 0xAABBGGRR: the bytes R, G, B, A in memory on a little-endian machine, as a
// canvas's ImageData takes them.
inline constexpr PixelFormat kPixelAbgr{0, 8, 16, 24};

class ShownPicture {
 public:
  explicit ShownPicture(PixelFormat format = kPixelArgb) : format_(format) {}

  // Takes the screen as the picture on display. False when there is nothing
  // new to draw: the screen is at the pictureVersion taken last, or it came
  // out looking as the picture on display.
  bool Take(const ScreenState& screen);
  // The display lost the picture: the next Take draws whatever it finds.
  void Forget();

  bool empty() const { return image_.pixels.empty(); }
  const IndexedImage& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Writes the picture through its palette, each pixel as a kx x ky block,
  // into rows `pitch` bytes apart from `out` (width * kx pixels each).
  void WritePixels(int kx, int ky, std::uint8_t* out, std::size_t pitch);

 private:
  PixelFormat format_;
  IndexedImage image_;
  std::optional<std::uint64_t> version_;  // the screen's pictureVersion in image_
  std::array<std::uint32_t, 256> colours_{};
  bool coloursStale_ = true;        // image_'s palette is not in colours_ yet
  std::vector<std::uint32_t> row_;  // one enlarged row, copied ky times
};
