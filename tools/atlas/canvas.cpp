/*
 * Draws into one flat buffer of RGB bytes, three to a pixel, row after row from the top left.
 * Shapes, pictures and text all end in Fill, which sets pixels through Put, and Put drops those
 * outside the canvas. Callers may therefore draw across an edge without clipping first. Scaling
 * builds a new canvas, and writing hands the buffer to the PNG writer as it is.
 */
#include "tools/atlas/canvas.h"

#include "platform/charset/charset.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"

RgbPalette ToRgb(const std::array<PaletteColour, 256>& colours) {
  RgbPalette out{};
  for (std::size_t i = 0; i < 256; ++i) {
    out[i] = Rgb{Expand6To8(static_cast<std::uint8_t>(colours[i].r)), Expand6To8(static_cast<std::uint8_t>(colours[i].g)),
                 Expand6To8(static_cast<std::uint8_t>(colours[i].b))};
  }
  return out;
}

Canvas::Canvas(int width, int height, Rgb background) : width_(width), height_(height) {
  // Sized before the fill, since Put writes straight into the buffer. A 320x200 canvas takes
  // 192000 bytes.
  rgb_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  Fill(0, 0, width, height, background);
}

void Canvas::Put(int x, int y, Rgb colour) {
  // Negative values must go before the casts below, which would turn them into huge offsets. On a
  // canvas 320 wide, (5, 2) starts at byte (2 * 320 + 5) * 3 = 1935.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  rgb_[at] = colour.r;
  rgb_[at + 1] = colour.g;
  rgb_[at + 2] = colour.b;
}

void Canvas::Fill(int x, int y, int w, int h, Rgb colour) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) Put(xx, yy, colour);
  }
}

void Canvas::Outline(int x, int y, int w, int h, int thickness, Rgb colour) {
  Fill(x, y, w, thickness, colour);
  // With h 32 and thickness 2 this band covers rows 30 and 31, so the frame stays inside the
  // rectangle.
  Fill(x, y + h - thickness, w, thickness, colour);
  Fill(x, y, thickness, h, colour);
  Fill(x + w - thickness, y, thickness, h, colour);
}

void Canvas::Picture(int x, int y, const ::Picture& picture, const RgbPalette& palette, int scale) {
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) {
      // Pixels are palette indices stored without row padding. No index is treated as transparent.
      const std::uint8_t index = picture.pixels[static_cast<std::size_t>(py * picture.width + px)];
      Fill(x + px * scale, y + py * scale, scale, scale, palette[index]);
    }
  }
}

void Canvas::Text(int x, int y, std::string_view text, Rgb colour, int scale) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    // The cast keeps codes above 127 from turning negative where char is signed.
    const auto glyph = Glyph8x8(static_cast<std::uint8_t>(text[k]));
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // The highest bit is the leftmost dot. Clear bits draw nothing, so the background shows
        // through.
        if (glyph[static_cast<std::size_t>(row)] & (0x80 >> col)) {
          Fill(x + (static_cast<int>(k) * 8 + col) * scale, y + row * scale, scale, scale, colour);
        }
      }
    }
  }
}

void Canvas::Label(int x, int y, std::string_view text, Rgb colour) {
  // The box reaches one pixel past the text on each side: three letters give 26 by 10.
  Fill(x - 1, y - 1, static_cast<int>(text.size()) * 8 + 2, 10, Rgb{0, 0, 0});
  Text(x, y, text, colour);
}

Rgb Canvas::At(int x, int y) const {
  // Reading outside the canvas gives black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return Rgb{rgb_[at], rgb_[at + 1], rgb_[at + 2]};
}

Canvas Canvas::Scaled(int factor) const {
  Canvas out(width_ * factor, height_ * factor);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.Fill(x * factor, y * factor, factor, factor, At(x, y));
  }
  return out;
}

bool Canvas::WritePng(const std::filesystem::path& file, std::string& error) const {
  return WriteRgbPng(file, width_, height_, rgb_, error);
}
