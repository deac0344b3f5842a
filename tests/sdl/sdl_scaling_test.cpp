// What the window shows of the picture at each scaling choice, read back from
// SDL's software renderer on the dummy video driver.
#include <gtest/gtest.h>

#include "tests/sdl/wait_for_present.h"
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/screen_image.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

class SdlScalingTest : public ::testing::Test {
 protected:
  void Open(const ScalingOptions& scaling) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m.reset();
    backend.reset();
    std::string error;
    SdlOptions options;
    options.scaling = scaling;
    backend = SdlBackend::Create(error, options);
    ASSERT_NE(backend, nullptr) << error;
    m = std::make_unique<Machine>(*backend);
    SetScreenMode(*m, ModeGraphics256);
  }

  // Shows the screen in a window of that size and reads back what it shows.
  void ShowIn(int width, int height) {
    SDL_SetWindowSize(backend->window(), width, height);
    WaitForPresent(*backend, *m);
    pixels = backend->ReadOutput(outWidth, outHeight);
    ASSERT_EQ(outWidth, width);
    ASSERT_EQ(outHeight, height);
  }

  std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * outWidth + x); }

  // Stripes two pixels wide of colours 4 (red) and 9 (blue), across or down.
  void DrawStripes(bool vertical) {
    SetPaletteEntry(*m, 4, 63, 0, 0);
    SetPaletteEntry(*m, 9, 0, 0, 63);
    for (int i = 0; i < (vertical ? 320 : 200); i += 2) {
      const int colour = (i / 2) % 2 ? 9 : 4;
      if (vertical) {
        FillBox(*m, i, 0, i + 1, 199, colour);
      } else {
        FillBox(*m, 0, i, 319, i + 1, colour);
      }
    }
  }

  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Machine> m;
  std::vector<std::uint32_t> pixels;
  int outWidth = 0, outHeight = 0;
};

// One line of output pixels across the stripes: pure runs of red and blue
// taking turns, each at most one blended pixel apart, each as long as a
// stripe at this scale to within that pixel. A second blended pixel at a
// boundary is the softness of enlarging by linear interpolation.
void ExpectSharpLine(const std::vector<std::uint32_t>& line, double stripeWidth) {
  struct Run {
    std::uint32_t colour;
    int length;
  };
  std::vector<Run> runs;
  int blendedInARow = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::uint32_t p = line[i];
    if (p != kRed && p != kBlue) {
      ++blendedInARow;
      ASSERT_LE(blendedInARow, 1) << "two blended pixels at " << i;
      // A mix of the two colours only.
      ASSERT_EQ(p & 0x00FF00, 0u) << std::hex << p << " at " << std::dec << i;
      continue;
    }
    blendedInARow = 0;
    if (!runs.empty() && runs.back().colour == p && (i == 0 || line[i - 1] == p)) {
      ++runs.back().length;
    } else {
      ASSERT_TRUE(runs.empty() || runs.back().colour != p) << "a blend between two runs of one colour at " << i;
      runs.push_back({p, 1});
    }
  }
  ASSERT_GE(runs.size(), 3u);
  // The runs inside the line (the two at its ends may be cut by the edge).
  for (std::size_t r = 1; r + 1 < runs.size(); ++r) {
    EXPECT_GE(runs[r].length, static_cast<int>(std::floor(stripeWidth)) - 1) << "run " << r;
    EXPECT_LE(runs[r].length, static_cast<int>(std::ceil(stripeWidth))) << "run " << r;
  }
}

TEST_F(SdlScalingTest, SharpKeepsEveryEdgeWithinOnePixelAtAnySize) {
  struct Case {
    int width, height;
    SDL_Rect area;
    int textureWidth, textureHeight;  // the smallest multiples at or above the area
  };
  const Case cases[] = {
      {641, 401, {53, 0, 534, 401}, 640, 600},
      {500, 1000, {0, 312, 500, 375}, 640, 400},
      {1200, 700, {133, 0, 933, 700}, 960, 800},
      {960, 720, {0, 0, 960, 720}, 960, 800},
  };
  Open({Scaling::Sharp, true});
  for (const bool vertical : {true, false}) {
    FillBox(*m, 0, 0, 319, 199, 0);
    DrawStripes(vertical);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (vertical ? " across" : " down"));
      ShowIn(c.width, c.height);
      EXPECT_EQ(backend->textureWidth(), c.textureWidth);
      EXPECT_EQ(backend->textureHeight(), c.textureHeight);
      const SDL_Rect& a = c.area;
      // Letterboxed: black just outside the area, picture just inside.
      if (a.x > 0) {
        EXPECT_EQ(At(a.x - 1, a.y + a.h / 2), 0u);
        EXPECT_EQ(At(a.x + a.w, a.y + a.h / 2), 0u);
      }
      if (a.y > 0) {
        EXPECT_EQ(At(a.x + a.w / 2, a.y - 1), 0u);
        EXPECT_EQ(At(a.x + a.w / 2, a.y + a.h), 0u);
      }
      EXPECT_EQ(At(a.x, a.y), kRed);
      std::vector<std::uint32_t> line;
      if (vertical) {
        for (int x = a.x; x < a.x + a.w; ++x) line.push_back(At(x, a.y + a.h / 2));
        ExpectSharpLine(line, 2.0 * a.w / 320);
      } else {
        for (int y = a.y; y < a.y + a.h; ++y) line.push_back(At(a.x + a.w / 2, y));
        ExpectSharpLine(line, 2.0 * a.h / 200);
      }
    }
  }
}

// Integer scaling, and sharp scaling with square pixels where the window is
// a whole multiple, show every pixel as an exact block: texel for pixel, with
// no filtering at all.
TEST_F(SdlScalingTest, WholeMultiplesShowEveryPixelAsAnExactBlock) {
  struct Case {
    ScalingOptions options;
    int width, height;
    SDL_Rect area;
    int kx, ky;
  };
  const Case cases[] = {
      {{Scaling::Integer, true}, 1280, 960, {160, 80, 960, 800}, 3, 4},
      {{Scaling::Integer, true}, 700, 500, {30, 50, 640, 400}, 2, 2},
      {{Scaling::Integer, false}, 1100, 700, {70, 50, 960, 600}, 3, 3},
      {{Scaling::Sharp, false}, 1280, 960, {0, 80, 1280, 800}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " integer "
                                    << (c.options.scaling == Scaling::Integer) << " aspect "
                                    << c.options.aspectCorrection);
    Open(c.options);
    // Every pixel a colour of its own position, from the power-on palette.
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) DrawPoint(*m, x, y, (x * 7 + y * 13) % 256);
    }
    ShowIn(c.width, c.height);
    const IndexedImage image = RenderScreen(m->screen);
    auto expected = [&](int x, int y) -> std::uint32_t {
      const SDL_Rect& a = c.area;
      if (x < a.x || y < a.y || x >= a.x + a.w || y >= a.y + a.h) return 0;
      const PaletteEntry& p = image.palette[image.pixels[static_cast<std::size_t>((y - a.y) / c.ky) * 320 + (x - a.x) / c.kx]];
      return std::uint32_t{Expand6To8(p.r)} << 16 | std::uint32_t{Expand6To8(p.g)} << 8 | Expand6To8(p.b);
    };
    int wrong = 0;
    for (int y = 0; y < outHeight && wrong < 5; ++y) {
      for (int x = 0; x < outWidth && wrong < 5; ++x) {
        if (At(x, y) != expected(x, y)) {
          ++wrong;
          ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << At(x, y) << " for " << expected(x, y);
        }
      }
    }
  }
}

}  // namespace
