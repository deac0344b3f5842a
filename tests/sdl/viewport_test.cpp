#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

constexpr ScalingOptions kSharp{Scaling::Sharp, true};
constexpr ScalingOptions kSharpSquare{Scaling::Sharp, false};
constexpr ScalingOptions kInteger{Scaling::Integer, true};
constexpr ScalingOptions kIntegerSquare{Scaling::Integer, false};

struct LayoutCase {
  const char* name;
  ScalingOptions options;
  int outputWidth, outputHeight, sourceWidth, sourceHeight;
  PictureLayout expected;
  int maxTextureWidth = 0, maxTextureHeight = 0;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

class LayOutPictureTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutPictureTable, GivesTheExpectedAreaAndFactors) {
  const LayoutCase& c = GetParam();
  const PictureLayout l = LayOutPicture(c.outputWidth, c.outputHeight, c.sourceWidth, c.sourceHeight, c.options,
                                        c.maxTextureWidth, c.maxTextureHeight);
  EXPECT_EQ(l.area.x, c.expected.area.x);
  EXPECT_EQ(l.area.y, c.expected.area.y);
  EXPECT_EQ(l.area.w, c.expected.area.w);
  EXPECT_EQ(l.area.h, c.expected.area.h);
  EXPECT_EQ(l.prescaleX, c.expected.prescaleX);
  EXPECT_EQ(l.prescaleY, c.expected.prescaleY);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayOutPictureTable,
    ::testing::Values(
        // Sharp at 4:3: the largest 4:3 area, factors rounded up on each axis.
        LayoutCase{"sharp_1280x960", kSharp, 1280, 960, 320, 200, {{0, 0, 1280, 960}, 4, 5}},
        LayoutCase{"sharp_960x720", kSharp, 960, 720, 320, 200, {{0, 0, 960, 720}, 3, 4}},
        LayoutCase{"sharp_641x401", kSharp, 641, 401, 320, 200, {{53, 0, 534, 401}, 2, 3}},
        LayoutCase{"sharp_500x1000", kSharp, 500, 1000, 320, 200, {{0, 312, 500, 375}, 2, 2}},
        LayoutCase{"sharp_1200x700", kSharp, 1200, 700, 320, 200, {{133, 0, 933, 700}, 3, 4}},
        LayoutCase{"sharp_1024x768", kSharp, 1024, 768, 320, 200, {{0, 0, 1024, 768}, 4, 4}},
        LayoutCase{"sharp_1920x1080", kSharp, 1920, 1080, 320, 200, {{240, 0, 1440, 1080}, 5, 6}},
        LayoutCase{"sharp_text_1280x960", kSharp, 1280, 960, 640, 350, {{0, 0, 1280, 960}, 2, 3}},
        LayoutCase{"sharp_text_1000x700", kSharp, 1000, 700, 640, 350, {{33, 0, 933, 700}, 2, 2}},
        // Odd sizes round the height to nearest and centre by flooring.
        LayoutCase{"sharp_801x601", kSharp, 801, 601, 320, 200, {{0, 0, 801, 601}, 3, 4}},
        // Smaller than the picture: no enlargement, the linear pass shrinks.
        LayoutCase{"sharp_tiny_100x100", kSharp, 100, 100, 320, 200, {{0, 12, 100, 75}, 1, 1}},
        LayoutCase{"sharp_tiny_1x1", kSharp, 1, 1, 320, 200, {{0, 0, 1, 1}, 1, 1}},
        LayoutCase{"empty_0x480", kSharp, 0, 480, 320, 200, {{0, 0, 0, 0}, 1, 1}},
        LayoutCase{"empty_negative", kInteger, -5, 480, 320, 200, {{0, 0, 0, 0}, 1, 1}},
        // HiDPI: the output in pixels is twice the window.
        LayoutCase{"sharp_hidpi_2560x1600", kSharp, 2560, 1600, 320, 200, {{213, 0, 2133, 1600}, 7, 8}},
        // A device that cannot hold the enlarged texture gets smaller factors.
        LayoutCase{"sharp_texture_limit", kSharp, 3840, 2160, 320, 200, {{480, 0, 2880, 2160}, 6, 10}, 2048, 2048},
        // Square pixels: the picture in its own proportions.
        LayoutCase{"sharp_square_1280x960", kSharpSquare, 1280, 960, 320, 200, {{0, 80, 1280, 800}, 4, 4}},
        LayoutCase{"sharp_square_1920x1080", kSharpSquare, 1920, 1080, 320, 200, {{96, 0, 1728, 1080}, 6, 6}},
        LayoutCase{"sharp_square_text", kSharpSquare, 1280, 960, 640, 350, {{0, 130, 1280, 700}, 2, 2}},
        // Integer at 4:3: 6:5 (3x4) is near enough, 16:10 (4x4) is not.
        LayoutCase{"integer_1280x960", kInteger, 1280, 960, 320, 200, {{160, 80, 960, 800}, 3, 4}},
        LayoutCase{"integer_1088x816", kInteger, 1088, 816, 320, 200, {{64, 8, 960, 800}, 3, 4}},
        LayoutCase{"integer_1920x1080", kInteger, 1920, 1080, 320, 200, {{320, 40, 1280, 1000}, 4, 5}},
        LayoutCase{"integer_2560x1440", kInteger, 2560, 1440, 320, 200, {{320, 20, 1920, 1400}, 6, 7}},
        LayoutCase{"integer_1600x1200_exact", kInteger, 1600, 1200, 320, 200, {{0, 0, 1600, 1200}, 5, 6}},
        // No pair near enough: the nearest, and of equals the larger.
        LayoutCase{"integer_800x600", kInteger, 800, 600, 320, 200, {{80, 100, 640, 400}, 2, 2}},
        LayoutCase{"integer_text_1280x960", kInteger, 1280, 960, 640, 350, {{0, 130, 1280, 700}, 2, 2}},
        LayoutCase{"integer_text_1920x1080", kInteger, 1920, 1080, 640, 350, {{320, 15, 1280, 1050}, 2, 3}},
        // Not even 1x fits: laid out as sharp.
        LayoutCase{"integer_tiny_300x200", kInteger, 300, 200, 320, 200, {{17, 0, 266, 200}, 1, 1}},
        LayoutCase{"integer_texture_limit", kInteger, 1920, 1080, 320, 200, {{480, 140, 960, 800}, 3, 4}, 1000, 800},
        // Integer with square pixels: the largest equal factors.
        LayoutCase{"integer_square_1280x960", kIntegerSquare, 1280, 960, 320, 200, {{0, 80, 1280, 800}, 4, 4}},
        LayoutCase{"integer_square_1000x700", kIntegerSquare, 1000, 700, 320, 200, {{20, 50, 960, 600}, 3, 3}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// Properties every layout has, over a sweep of window sizes.
TEST(LayOutPicture, FitsCentredInShapeWithTheFactorsItPromises) {
  for (const ScalingOptions options : {kSharp, kSharpSquare, kInteger, kIntegerSquare}) {
    for (int sourceWidth : {320, 640}) {
      const int sourceHeight = sourceWidth == 320 ? 200 : 350;
      for (int w = 1; w <= 2100; w += 37) {
        for (int h = 1; h <= 1700; h += 41) {
          const PictureLayout l = LayOutPicture(w, h, sourceWidth, sourceHeight, options);
          const ViewportRect& r = l.area;
          SCOPED_TRACE(testing::Message() << w << "x" << h << " from " << sourceWidth << " integer "
                                          << (options.scaling == Scaling::Integer) << " aspect "
                                          << options.aspectCorrection);
          ASSERT_GE(r.w, 1);
          ASSERT_GE(r.h, 1);
          EXPECT_LE(r.x + r.w, w);
          EXPECT_LE(r.y + r.h, h);
          EXPECT_LE(std::abs((w - r.w) - 2 * r.x), 1);
          EXPECT_LE(std::abs((h - r.h) - 2 * r.y), 1);
          const bool wholeFits = w >= sourceWidth && h >= sourceHeight;
          if (options.scaling == Scaling::Integer && wholeFits) {
            // Exactly the multiple: the linear pass copies texel for pixel.
            EXPECT_EQ(r.w, l.prescaleX * sourceWidth);
            EXPECT_EQ(r.h, l.prescaleY * sourceHeight);
            if (!options.aspectCorrection) {
              EXPECT_EQ(l.prescaleX, l.prescaleY);
            }
            continue;
          }
          // The shape to within the rounding of one pixel of height, touching an edge.
          const int shapeW = options.aspectCorrection ? 4 : sourceWidth;
          const int shapeH = options.aspectCorrection ? 3 : sourceHeight;
          EXPECT_LE(std::abs(double(r.w) * shapeH / shapeW - r.h), 1.0);
          EXPECT_TRUE(r.w == w || r.h >= h - 1);
          // The smallest multiple at or above the area: the linear pass
          // shrinks by less than one factor, never enlarges.
          EXPECT_GE(l.prescaleX * sourceWidth, r.w);
          EXPECT_LT((l.prescaleX - 1) * sourceWidth, r.w);
          EXPECT_GE(l.prescaleY * sourceHeight, r.h);
          EXPECT_LT((l.prescaleY - 1) * sourceHeight, r.h);
        }
      }
    }
  }
}

TEST(InitialWindowSize, IsTheLargestFourByThreeWithinMostOfTheDesktop) {
  struct Case {
    int usableWidth, usableHeight;
    WindowSize expected;
  };
  const Case cases[] = {
      {1280, 960, {1088, 816}},
      {1920, 1050, {1189, 892}},  // a wide desktop under a panel: limited by height
      {1024, 1400, {870, 653}},   // a tall one: limited by width
      {300, 200, {320, 240}},     // never below the smallest window
      {0, 0, {960, 720}},         // no desktop known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableWidth << "x" << c.usableHeight);
    EXPECT_EQ(InitialWindowSize(c.usableWidth, c.usableHeight), c.expected);
  }
}

}  // namespace
