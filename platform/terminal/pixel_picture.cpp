#include "platform/terminal/pixel_picture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/png_writer.h"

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

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    auto byte = [&](std::size_t k) { return k < bytes.size() ? std::uint32_t{static_cast<std::uint8_t>(bytes[k])} : 0u; };
    const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// The kitty protocol takes the picture at its own size, and the terminal
// scales it onto the cells: an indexed PNG, which keeps the palette's colours
// exactly in a tenth of the bytes of raw pixels, in base64 pieces of 4096
// characters. No answer is wanted (q=2): it would arrive among the keys.
// Nothing is drawn when the PNG cannot be made (no memory for it).
std::string KittyPicture(const IndexedImage& image, const PixelLayout& layout) {
  const std::string data = IndexedPngBytes(image);
  if (data.empty()) return {};
  const std::string base64 = Base64(data);
  constexpr std::size_t kPiece = 4096;
  std::string out;
  for (std::size_t at = 0; at < base64.size(); at += kPiece) {
    const bool last = at + kPiece >= base64.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=100,q=2,c=" + std::to_string(layout.columns) + ",r=" + std::to_string(layout.rows) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(base64, at, kPiece);
    out += "\x1b\\";
  }
  return out;
}

// Sixel: the picture blown up by the largest whole factor that fits the
// cells' pixels (nearest neighbour; shrunk to fit when no whole copy does),
// centred, in one colour register per palette entry it uses, so that every
// pixel keeps its own colour (to the percent steps sixel has). Pixels around
// it are left unset, which leaves the terminal's background there. Each band
// of six rows is drawn colour by colour, with runs counted.
std::string SixelPicture(const IndexedImage& image, const PixelLayout& layout) {
  const int boxWidth = layout.columns * layout.cellWidth;
  const int boxHeight = layout.rows * layout.cellHeight;
  const int factor = std::max(1, std::min(boxWidth / image.width, boxHeight / image.height));
  const bool fitsWhole = image.width * factor <= boxWidth && image.height * factor <= boxHeight;
  const int w = fitsWhole ? image.width * factor : boxWidth;
  const int h = fitsWhole ? image.height * factor : boxHeight;
  const int x0 = (boxWidth - w) / 2, y0 = (boxHeight - h) / 2;
  // Each output column and row to the picture's, once.
  std::vector<int> sourceX(static_cast<std::size_t>(w)), sourceY(static_cast<std::size_t>(h));
  for (int x = 0; x < w; ++x) sourceX[static_cast<std::size_t>(x)] = x * image.width / w;
  for (int y = 0; y < h; ++y) sourceY[static_cast<std::size_t>(y)] = y * image.height / h;
  auto pixel = [&](int x, int y) {
    return image.pixels[static_cast<std::size_t>(sourceY[static_cast<std::size_t>(y)]) * image.width +
                        sourceX[static_cast<std::size_t>(x)]];
  };

  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(boxWidth) + ";" + std::to_string(boxHeight);
  std::array<bool, 256> used{};
  for (std::uint8_t index : image.pixels) used[index] = true;
  auto percent = [](std::uint8_t v6) { return std::to_string((Expand6To8(v6) * 100 + 127) / 255); };
  for (int c = 0; c < 256; ++c) {
    if (!used[static_cast<std::size_t>(c)]) continue;
    const PaletteEntry& p = image.palette[static_cast<std::size_t>(c)];
    out += "#" + std::to_string(c) + ";2;" + percent(p.r) + ";" + percent(p.g) + ";" + percent(p.b);
  }

  std::vector<std::uint8_t> sixels(static_cast<std::size_t>(w));
  auto run = [&out](int count, char ch) {
    if (count > 3)
      out += "!" + std::to_string(count) + ch;
    else
      out.append(static_cast<std::size_t>(count), ch);
  };
  for (int band = 0; band * 6 < boxHeight; ++band) {
    const int top = band * 6;
    // The picture's rows in this band, as rows of the picture's area.
    const int first = std::max(top, y0) - y0, last = std::min(top + 6, y0 + h) - y0;
    if (band > 0) out += '-';
    if (first >= last) continue;
    std::array<bool, 256> present{};
    for (int y = first; y < last; ++y) {
      for (int x = 0; x < w; ++x) present[pixel(x, y)] = true;
    }
    bool firstColour = true;
    for (int c = 0; c < 256; ++c) {
      if (!present[static_cast<std::size_t>(c)]) continue;
      for (int x = 0; x < w; ++x) {
        std::uint8_t bits = 0;
        for (int y = first; y < last; ++y) {
          if (pixel(x, y) == c) bits = static_cast<std::uint8_t>(bits | 1 << (y + y0 - top));
        }
        sixels[static_cast<std::size_t>(x)] = bits;
      }
      if (!firstColour) out += '$';
      firstColour = false;
      out += "#" + std::to_string(c);
      if (x0 > 0) run(x0, '?');
      int end = w;
      while (end > 0 && sixels[static_cast<std::size_t>(end - 1)] == 0) --end;
      for (int x = 0; x < end;) {
        int n = 1;
        while (x + n < end && sixels[static_cast<std::size_t>(x + n)] == sixels[static_cast<std::size_t>(x)]) ++n;
        run(n, static_cast<char>(63 + sixels[static_cast<std::size_t>(x)]));
        x += n;
      }
    }
  }
  out += "\x1b\\";
  return out;
}

}  // namespace

std::string PixelPicture(const IndexedImage& image, const PixelLayout& layout, PixelProtocol protocol) {
  if (protocol == PixelProtocol::None || image.width <= 0 || image.height <= 0) return {};
  if (protocol == PixelProtocol::Kitty) return KittyPicture(image, layout);
  return SixelPicture(image, layout);
}
