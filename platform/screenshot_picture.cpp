/*
 * Turns an indexed screen picture into packed RGB at 4:3 and builds the name to save it under.
 * ScaleForScreenshot takes its dimensions from ScreenshotSize, then looks up a source pixel and
 * its palette entry for each output pixel.
 */
#include "platform/screenshot_picture.h"

#include <algorithm>
#include <cstdio>

std::string ScreenshotFileName(const std::tm& t, int sequence) {
  char stamp[32];
  // tm counts years from 1900 and months from 0, hence the two offsets.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string name = std::string("marrowdeep-") + stamp;
  if (sequence > 1) name += "-" + std::to_string(sequence);
  return name + ".png";
}

PictureSize ScreenshotSize(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Factors a (across) and b (down) with width*a : height*b = 4 : 3.
  for (int a = 1; a <= kMaxScreenshotFactor; ++a) {
    const int numerator = 3 * width * a;
    // Only an exact division gives a whole b: for 640x350, 1920 * a is no multiple of 1400 for a
    // up to 8, so the fallback decides.
    if (numerator % (4 * height) != 0) continue;
    const int b = numerator / (4 * height);
    if (b >= 1 && b <= kMaxScreenshotFactor) return {width * a, height * b};
  }
  const int multiple = std::max(1, (1200 + width - 1) / width);
  const int outWidth = width * multiple;
  return {outWidth, outWidth * 3 / 4};
}

RgbPicture ScaleForScreenshot(const IndexedImage& image) {
  const PictureSize size = ScreenshotSize(image.width, image.height);
  RgbPicture out{size.width, size.height, {}};
  out.rgb.resize(static_cast<std::size_t>(size.width) * size.height * 3);
  if (size.width == 0) return out;

  std::vector<int> sourceColumn(size.width);
  // Rounding down keeps the index below image.width; from 320 to 1600, columns 0 to 4 read column
  // 0.
  for (int x = 0; x < size.width; ++x) sourceColumn[x] = x * image.width / size.width;

  std::uint8_t* dst = out.rgb.data();
  for (int y = 0; y < size.height; ++y) {
    // At 350 to 960 rows, each source row is repeated two or three times.
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y * image.height / size.height) * image.width;
    for (int x = 0; x < size.width; ++x) {
      const PaletteEntry& p = image.palette[row[sourceColumn[x]]];
      *dst++ = Expand6To8(p.r);
      *dst++ = Expand6To8(p.g);
      *dst++ = Expand6To8(p.b);
    }
  }
  return out;
}
