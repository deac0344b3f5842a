#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct ViewportCase {
  const char* name;
  int outputWidth, outputHeight, sourceWidth, sourceHeight;
  ViewportRect expected;
};

std::ostream& operator<<(std::ostream& os, const ViewportCase& c) { return os << c.name; }

class FitViewportTable : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(FitViewportTable, GivesTheExpectedRectangle) {
  const ViewportCase& c = GetParam();
  const ViewportRect r = FitViewport(c.outputWidth, c.outputHeight, c.sourceWidth, c.sourceHeight);
  EXPECT_EQ(r.x, c.expected.x);
  EXPECT_EQ(r.y, c.expected.y);
  EXPECT_EQ(r.w, c.expected.w);
  EXPECT_EQ(r.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FitViewportTable,
    ::testing::Values(
        // Exact 4:3 windows that are whole multiples fill completely.
        ViewportCase{"exact_640x480", 640, 480, 320, 200, {0, 0, 640, 480}},
        ViewportCase{"exact_1280x960_text", 1280, 960, 640, 350, {0, 0, 1280, 960}},
        // 4:3 but 3.2 times 320: 3x still gives 94%, so the sharper 960 wins.
        ViewportCase{"exact_1024x768", 1024, 768, 320, 200, {32, 24, 960, 720}},
        // The same window for the 640-wide screens: 1x would be 62%, too small.
        ViewportCase{"exact_1024x768_text", 1024, 768, 640, 350, {0, 0, 1024, 768}},
        // Wide windows: limited by the height, bars left and right.
        ViewportCase{"wide_1920x1080", 1920, 1080, 320, 200, {240, 0, 1440, 1080}},
        ViewportCase{"wide_2000x600", 2000, 600, 320, 200, {600, 0, 800, 600}},
        ViewportCase{"wide_1300x960", 1300, 960, 320, 200, {10, 0, 1280, 960}},
        // Tall windows: limited by the width, bars above and below.
        ViewportCase{"tall_640x1000", 640, 1000, 320, 200, {0, 260, 640, 480}},
        ViewportCase{"tall_1000x2000_text", 1000, 2000, 640, 350, {0, 625, 1000, 750}},
        // Odd sizes round the height to nearest and centre by flooring.
        ViewportCase{"odd_801x601", 801, 601, 320, 200, {0, 0, 801, 601}},
        // 997x513 would allow 684 wide; 640 is 94% of that and whole.
        ViewportCase{"odd_997x513", 997, 513, 320, 200, {178, 16, 640, 480}},
        ViewportCase{"odd_333x1001", 333, 1001, 320, 200, {6, 380, 320, 240}},
        // Windows smaller than the picture still get a 4:3 area.
        ViewportCase{"tiny_100x100", 100, 100, 320, 200, {0, 12, 100, 75}},
        ViewportCase{"tiny_1x1", 1, 1, 320, 200, {0, 0, 1, 1}},
        ViewportCase{"tiny_5x2", 5, 2, 320, 200, {1, 0, 2, 2}},
        ViewportCase{"empty_0x480", 0, 480, 320, 200, {0, 0, 0, 0}},
        ViewportCase{"empty_negative", -5, 480, 320, 200, {0, 0, 0, 0}},
        // HiDPI: the renderer's output is twice the window's size.
        ViewportCase{"hidpi_2560x1920", 2560, 1920, 320, 200, {0, 0, 2560, 1920}},
        ViewportCase{"hidpi_2048x1536", 2048, 1536, 320, 200, {64, 48, 1920, 1440}},
        ViewportCase{"hidpi_3840x2160", 3840, 2160, 640, 350, {480, 0, 2880, 2160}},
        ViewportCase{"hidpi_3840x2160_graphics", 3840, 2160, 320, 200, {480, 0, 2880, 2160}}),
    [](const ::testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

// Properties every rectangle has, over a sweep of window sizes.
TEST(FitViewport, AlwaysFitsCentredAndFourByThree) {
  for (int sourceWidth : {320, 640}) {
    for (int w = 1; w <= 2100; w += 37) {
      for (int h = 1; h <= 1700; h += 41) {
        const ViewportRect r = FitViewport(w, h, sourceWidth, sourceWidth == 320 ? 200 : 350);
        SCOPED_TRACE(testing::Message() << w << "x" << h << " from " << sourceWidth);
        ASSERT_GE(r.w, 1);
        ASSERT_GE(r.h, 1);
        EXPECT_LE(r.x + r.w, w);
        EXPECT_LE(r.y + r.h, h);
        EXPECT_LE(std::abs((w - r.w) - 2 * r.x), 1);
        EXPECT_LE(std::abs((h - r.h) - 2 * r.y), 1);
        // 4:3 to within the rounding of one pixel of height.
        EXPECT_LE(std::abs(r.w * 3 - r.h * 4), 4);
        // Either it touches an edge of the window, or it is a whole multiple
        // of the source width that was preferred.
        const bool fills = r.w == w || r.h == h || r.h == h - 1;
        EXPECT_TRUE(fills || r.w % sourceWidth == 0);
      }
    }
  }
}

}  // namespace
