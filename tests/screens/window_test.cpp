/*
 * Checks DrawWindow pixel by pixel: a bevel of three outlines in colours 8, 7 and 8, and an inside
 * that is flood-filled with black, so what was on the screen before affects the result.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "screens/window.h"
#include "tests/support/test_machine.h"

namespace {

using WindowTest = GraphicsMachineTest;

TEST_F(WindowTest, BevelOfThreeLinesAroundABlackInside) {
  // Colour 33 is used by no part of the window, so a pixel that still has it was not touched.
  FillBox(m, 0, 0, 319, 199, 33);
  DrawWindow(m, 40, 130, 260, 190);
  EXPECT_EQ(t.Pixel(40, 130), 8);
  EXPECT_EQ(t.Pixel(41, 131), 7);
  EXPECT_EQ(t.Pixel(42, 160), 8);
  EXPECT_EQ(t.Pixel(43, 160), 0);
  EXPECT_EQ(t.Pixel(150, 160), 0);
  // The last inside pixel, three in from the corner at 260, 190.
  EXPECT_EQ(t.Pixel(257, 187), 0);
  EXPECT_EQ(t.Pixel(260, 190), 8);
  EXPECT_EQ(t.Pixel(39, 130), 33);
  EXPECT_EQ(t.Pixel(261, 191), 33);
}

TEST_F(WindowTest, BlackPixelsUnderTheBoxStopTheFill) {
  FillBox(m, 0, 0, 319, 199, 33);
  // The line has to be there before the window is drawn, as the fill takes black for a border.
  DrawLine(m, 150, 0, 150, 199, 0);  // a black line across the whole inside
  DrawWindow(m, 40, 130, 260, 190);
  EXPECT_EQ(t.Pixel(100, 160), 0);
  EXPECT_EQ(t.Pixel(200, 160), 33) << "beyond the line the picture stays";
}

TEST_F(WindowTest, OverABlackAreaOnlyTheOutlinesAreDrawn) {
  DrawWindow(m, 10, 10, 100, 100);
  EXPECT_EQ(t.Pixel(10, 10), 8);
  EXPECT_EQ(t.Pixel(11, 50), 7);
  EXPECT_EQ(t.Pixel(50, 50), 0);
}

}  // namespace
