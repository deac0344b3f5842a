/*
 * Checks when the display needs drawing again and which bytes are then drawn. Take compares a
 * ScreenState with the one it took before and tells whether the picture looks different;
 * WritePixels then writes the picture last taken into the caller's buffer. Once a state has been
 * taken, the tests follow each edit of it with Change, which bumps pictureVersion.
 */
#include "platform/shown_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

ScreenState Graphics() {
  ScreenState s;
  s.mode = ModeGraphics256;
  s.pixels.assign(320 * 200, 0);
  s.pictureVersion = 1;
  return s;
}

void Change(ScreenState& s) { ++s.pictureVersion; }

TEST(ShownPicture, HasSomethingToDrawOnlyWhenThePictureLooksDifferent) {
  ScreenState s = Graphics();
  ShownPicture shown;
  EXPECT_TRUE(shown.Take(s)) << "nothing on display yet";
  EXPECT_FALSE(shown.Take(s)) << "the version on display";
  Change(s);
  EXPECT_FALSE(shown.Take(s)) << "bumped, but it looks the same";
  s.pixels[5] = 3;
  Change(s);
  EXPECT_TRUE(shown.Take(s));
  s.palette[200].g = 1;  // no pixel has it, but the palette is part of the picture
  Change(s);
  EXPECT_TRUE(shown.Take(s));
  // Forget alone makes the next Take answer true, although neither the version nor the picture has
  // changed.
  shown.Forget();
  EXPECT_TRUE(shown.Take(s)) << "the display lost it";
  EXPECT_EQ(shown.width(), 320);
  s.mode = ModeText80;
  Change(s);
  EXPECT_TRUE(shown.Take(s));
  EXPECT_EQ(shown.width(), 640) << "the text screen drawn from its glyphs";
}

TEST(ShownPicture, WritesEachPixelThroughThePaletteAsABlockInTheBackendsFormat) {
  struct Case {
    const char* name;
    PixelFormat format;
    std::uint32_t red, green;  // palette entry 1 as 63, 0, 0 and then 0, 63, 0
  };
  const Case cases[] = {
      {"ARGB", kPixelArgb, 0xFFFF0000u, 0xFF00FF00u},
      {"ABGR", kPixelAbgr, 0xFF0000FFu, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenState s = Graphics();
    s.pixels[1] = 1;  // the second pixel of the top row
    s.palette[1] = {63, 0, 0};
    s.palette[0] = {0, 0, 16};
    ShownPicture shown(c.format);
    ASSERT_TRUE(shown.Take(s));

    constexpr int kx = 2, ky = 3;
    constexpr std::size_t kPadding = 8;  // bytes past each row, left alone
    // A row is 320 * 2 * 4 = 2560 bytes of pixels plus 8 of padding, 2568 in all.
    const std::size_t pitch = 320 * kx * sizeof(std::uint32_t) + kPadding;
    std::vector<std::uint8_t> out(pitch * 200 * ky, 0xAB);
    // Copies the four bytes into a 32-bit word in the machine's own byte order, as the expected
    // colours are whole words.
    auto at = [&](int x, int y) {
      std::uint32_t p;
      std::memcpy(&p, out.data() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4, 4);
      return p;
    };
    shown.WritePixels(kx, ky, out.data(), pitch);
    // 65 is 0x41; it lands in the lowest byte for ARGB and in bits 16 to 23 for ABGR.
    const std::uint32_t dark = c.format.blueShift == 0 ? 0xFF000041u : 0xFF410000u;  // 16 of 63 is 65 of 255
    for (int y = 0; y < ky; ++y) {
      // At kx = 2, picture pixel 1 covers columns 2 and 3; columns 1 and 4 belong to its
      // neighbours, which have palette entry 0.
      EXPECT_EQ(at(1, y), dark);
      EXPECT_EQ(at(2, y), c.red);
      EXPECT_EQ(at(3, y), c.red);
      EXPECT_EQ(at(4, y), dark);
    }
    EXPECT_EQ(at(2, ky), dark) << "the next row of the picture";
    EXPECT_EQ(out[320 * kx * 4], 0xAB) << "the padding after a row";

    // Only a colour changes: the lookup table follows.
    s.palette[1] = {0, 63, 0};
    Change(s);
    ASSERT_TRUE(shown.Take(s));
    shown.WritePixels(kx, ky, out.data(), pitch);
    EXPECT_EQ(at(2, 0), c.green);
    EXPECT_EQ(at(1, 0), dark);
  }
}

}  // namespace
