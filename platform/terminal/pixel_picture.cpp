#include "platform/terminal/pixel_picture.h"

#include <chafa.h>

#include <algorithm>
#include <vector>

PixelLayout LayOutPixels(int termColumns, int termRows, int cellWidth, int cellHeight, int width, int height) {
  PixelLayout layout;
  if (cellWidth > 0 && cellHeight > 0) {
    layout.cellWidth = cellWidth;
    layout.cellHeight = cellHeight;
  }
  const int areaWidth = termColumns * layout.cellWidth;
  const int areaHeight = termRows * layout.cellHeight;
  // The picture's size in the terminal's pixels: whole factors where it fits
  // once, else shrunk, keeping its shape.
  int w = width, h = height;
  const int factor = std::min(areaWidth / width, areaHeight / height);
  if (factor >= 1) {
    w = width * factor;
    h = height * factor;
  } else if (areaWidth * height < areaHeight * width) {
    w = areaWidth;
    h = std::max(1, height * areaWidth / width);
  } else {
    h = areaHeight;
    w = std::max(1, width * areaHeight / height);
  }
  layout.columns = std::min(termColumns, (w + layout.cellWidth - 1) / layout.cellWidth);
  layout.rows = std::min(termRows, (h + layout.cellHeight - 1) / layout.cellHeight);
  layout.left = (termColumns - layout.columns) / 2;
  layout.top = (termRows - layout.rows) / 2;
  return layout;
}

namespace {

// The kitty protocol takes the picture at its own size, and the terminal
// scales it onto the cells: 24-bit pixels in base64, in pieces of 4096
// characters. No answer is wanted (q=2): it would arrive among the keys.
std::string KittyPicture(const IndexedImage& image, const PixelLayout& layout) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint8_t index : image.pixels) {
    const PaletteEntry& p = image.palette[index];
    rgb.push_back(Expand6To8(p.r));
    rgb.push_back(Expand6To8(p.g));
    rgb.push_back(Expand6To8(p.b));
  }
  std::string base64;
  base64.reserve((rgb.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    const std::uint32_t n = std::uint32_t{rgb[i]} << 16 | (i + 1 < rgb.size() ? std::uint32_t{rgb[i + 1]} << 8 : 0) |
                            (i + 2 < rgb.size() ? rgb[i + 2] : 0);
    base64 += kDigits[n >> 18 & 63];
    base64 += kDigits[n >> 12 & 63];
    base64 += i + 1 < rgb.size() ? kDigits[n >> 6 & 63] : '=';
    base64 += i + 2 < rgb.size() ? kDigits[n & 63] : '=';
  }
  constexpr std::size_t kPiece = 4096;
  std::string out;
  for (std::size_t at = 0; at < base64.size(); at += kPiece) {
    const bool last = at + kPiece >= base64.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=24,q=2,s=" + std::to_string(image.width) + ",v=" + std::to_string(image.height) +
             ",c=" + std::to_string(layout.columns) + ",r=" + std::to_string(layout.rows) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(base64, at, kPiece);
    out += "\x1b\\";
  }
  return out;
}

}  // namespace

std::string PixelPicture(const IndexedImage& image, const PixelLayout& layout, PixelProtocol protocol) {
  if (protocol == PixelProtocol::None || image.width <= 0 || image.height <= 0) return {};
  if (protocol == PixelProtocol::Kitty) return KittyPicture(image, layout);
  // The picture scaled by nearest neighbour into the cells' pixels, black
  // around it, so that chafa draws pixels as they are and does not scale.
  const int boxWidth = layout.columns * layout.cellWidth;
  const int boxHeight = layout.rows * layout.cellHeight;
  const int factor = std::max(1, std::min(boxWidth / image.width, boxHeight / image.height));
  const bool fitsWhole = image.width * factor <= boxWidth && image.height * factor <= boxHeight;
  const int w = fitsWhole ? image.width * factor : boxWidth;
  const int h = fitsWhole ? image.height * factor : boxHeight;
  const int x0 = (boxWidth - w) / 2, y0 = (boxHeight - h) / 2;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(boxWidth) * boxHeight * 4, 0);
  for (int y = 0; y < h; ++y) {
    const int sy = y * image.height / h;
    for (int x = 0; x < w; ++x) {
      const int sx = x * image.width / w;
      const PaletteEntry& p = image.palette[image.pixels[static_cast<std::size_t>(sy) * image.width + sx]];
      std::uint8_t* out = pixels.data() + (static_cast<std::size_t>(y0 + y) * boxWidth + x0 + x) * 4;
      out[0] = Expand6To8(p.r);
      out[1] = Expand6To8(p.g);
      out[2] = Expand6To8(p.b);
    }
  }
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, layout.columns, layout.rows);
  chafa_canvas_config_set_cell_geometry(config, layout.cellWidth, layout.cellHeight);
  chafa_canvas_config_set_pixel_mode(
      config, protocol == PixelProtocol::Sixel ? CHAFA_PIXEL_MODE_SIXELS : CHAFA_PIXEL_MODE_KITTY);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), boxWidth, boxHeight,
                               boxWidth * 4);
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  GString* printed = chafa_canvas_print(canvas, info);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}
