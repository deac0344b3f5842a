/*
 * Checks the name a screenshot gets, the size it is saved at and the RGB bytes it is scaled to.
 * Pattern builds a paletted image, ScaleForScreenshot turns it into a picture, and ExpectNearest
 * compares samples of that picture with a nearest-pixel lookup of its own. Both scaling tests
 * check the size first, since ExpectNearest takes its bounds from the picture and would accept a
 * wrong size.
 */
#include "platform/screenshot_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/local_time.h"

namespace {

// --- file names -----------------------------------------------------------

TEST(ScreenshotFileName, CarriesDateTimeAndSequence) {
  const std::tm t = Time(2024, 3, 7, 9, 5, 1);
  // Sequence 1 adds no suffix; 2 and 11 are appended unpadded.
  EXPECT_EQ(ScreenshotFileName(t, 1), "marrowdeep-20240307-090501.png");
  EXPECT_EQ(ScreenshotFileName(t, 2), "marrowdeep-20240307-090501-2.png");
  EXPECT_EQ(ScreenshotFileName(Time(1999, 12, 31, 23, 59, 59), 11), "marrowdeep-19991231-235959-11.png");
}

// --- the picture ----------------------------------------------------------

struct SizeCase {
  int width, height;
  PictureSize expected;
};

TEST(ScreenshotSize, IsFourByThree) {
  const SizeCase cases[] = {
      {320, 200, {1600, 1200}},  // 5 x 6 per pixel
      {640, 350, {1280, 960}},   // no small whole factors: nearest
      {640, 480, {640, 480}},    // already 4:3
      {320, 240, {320, 240}},
      {400, 300, {400, 300}},
      {0, 200, {0, 0}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const PictureSize size = ScreenshotSize(c.width, c.height);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}

// A picture whose every pixel tells where it came from.
IndexedImage Pattern(int width, int height) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // One step right adds 7 to the index and one step down adds 13, so a lookup that is off by one
    // pixel lands on another entry.
    for (int x = 0; x < width; ++x) image.pixels[y * width + x] = static_cast<std::uint8_t>((x * 7 + y * 13) & 255);
  }
  // Red and blue repeat every 64 entries but green does not, so all 256 colours differ: entry 8 is
  // {8, 2, 55} and entry 72 is {8, 18, 55}.
  for (int i = 0; i < 256; ++i) {
    image.palette[i] = {static_cast<std::uint8_t>(i & 63), static_cast<std::uint8_t>((i >> 2) & 63),
                        static_cast<std::uint8_t>(63 - (i & 63))};
  }
  return image;
}

// Steps of 11 columns and 7 rows share no factor with a 5 by 6 block, so the samples move through
// the different positions inside the blocks.
void ExpectNearest(const IndexedImage& image, const RgbPicture& picture) {
  for (int y = 0; y < picture.height; y += 7) {
    for (int x = 0; x < picture.width; x += 11) {
      const int sx = x * image.width / picture.width;
      const int sy = y * image.height / picture.height;
      const PaletteEntry p = image.palette[image.pixels[sy * image.width + sx]];
      const std::uint8_t* rgb = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      ASSERT_EQ(rgb[0], Expand6To8(p.r)) << x << "," << y;
      ASSERT_EQ(rgb[1], Expand6To8(p.g)) << x << "," << y;
      ASSERT_EQ(rgb[2], Expand6To8(p.b)) << x << "," << y;
    }
  }
}

TEST(ScaleForScreenshot, BlowsEachPixelUpToFiveBySix) {
  const IndexedImage image = Pattern(320, 200);
  const RgbPicture picture = ScaleForScreenshot(image);
  ASSERT_EQ(picture.width, 1600);
  ASSERT_EQ(picture.height, 1200);
  ASSERT_EQ(picture.rgb.size(), 1600u * 1200u * 3u);
  ExpectNearest(image, picture);
  // Pixel (1, 1) covers exactly output columns 5..9 and rows 6..11.
  const std::uint8_t index = image.pixels[1 * 320 + 1];
  for (int y = 6; y < 12; ++y) {
    for (int x = 5; x < 10; ++x) {
      EXPECT_EQ(picture.rgb[(y * 1600 + x) * 3], Expand6To8(image.palette[index].r));
    }
  }
}

// 960 rows from 350 is about 2.74 each, so rows repeat two or three times while columns simply
// double.
TEST(ScaleForScreenshot, TakesTheNearestPixelOfTheTallScreens) {  const IndexedImage image = Pattern(640, 350);
  const RgbPicture picture = ScaleForScreenshot(image);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 960);
  ExpectNearest(image, picture);
}

}  // namespace
