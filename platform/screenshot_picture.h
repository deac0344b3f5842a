// What a screenshot is, whatever window takes it: the screen scaled to the
// 4:3 shape the old monitor gave it, under a name with the time it was taken.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/screen_image.h"

// "marrowdeep-YYYYMMDD-HHMMSS.png", or with "-2", "-3", ... before ".png"
// for the later shots of the same second.
std::string ScreenshotFileName(const std::tm& localTime, int sequence);

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // packed R, G, B rows
};

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Size of the 4:3 screenshot of a picture: whole-number factors of at most
// kMaxScreenshotFactor on both axes when such factors give 4:3 (320x200 ->
// 1600x1200, each pixel 5x6); else the smallest whole multiple of the width
// that reaches 1200, with the height at 4:3 (640x350 -> 1280x960).
inline constexpr int kMaxScreenshotFactor = 8;
PictureSize ScreenshotSize(int width, int height);

// The picture scaled to that size by nearest neighbour, palette applied.
RgbPicture ScaleForScreenshot(const IndexedImage& image);

