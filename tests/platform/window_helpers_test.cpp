/*
 * Checks window drawing by reading single pixels back, and the waits by comparing the simulated
 * clock before and after. The fixture starts each of its tests in the 256-colour graphics mode;
 * the midnight test builds its own machine to choose the starting time.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/window_helpers.h"
#include "tests/support/test_machine.h"

namespace {

struct WindowTest : ::testing::Test {
  TestMachine t;
  // Must be declared after t, because members are initialised in order and this binds to t.m.
  Machine& m = t.m;
  void SetUp() override { SetScreenMode(m, ModeGraphics256); }
};

TEST_F(WindowTest, BevelOfThreeLinesAroundABlackInside) {
  FillBox(m, 0, 0, 319, 199, 33);
  // The outlines take three pixels on each side, so the black inside runs from 43 to 257 across.
  DrawWindow(m, 40, 130, 260, 190);
  EXPECT_EQ(t.Pixel(40, 130), 8);
  EXPECT_EQ(t.Pixel(41, 131), 7);
  EXPECT_EQ(t.Pixel(42, 160), 8);
  EXPECT_EQ(t.Pixel(43, 160), 0);
  EXPECT_EQ(t.Pixel(150, 160), 0);
  EXPECT_EQ(t.Pixel(257, 187), 0);
  EXPECT_EQ(t.Pixel(260, 190), 8);
  EXPECT_EQ(t.Pixel(39, 130), 33);
  EXPECT_EQ(t.Pixel(261, 191), 33);
}

TEST_F(WindowTest, BlackPixelsUnderTheBoxStopTheFill) {
  FillBox(m, 0, 0, 319, 199, 33);
  // Black is both the fill colour and where the fill stops, so only the part left of column 150 is
  // cleared.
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

TEST_F(WindowTest, WaitKeyTakesOneWholeKey) {
  KeyPressed(m.keyboard, kKeyUp, 0, false);
  KeyPressed(m.keyboard, "a", 0, false);
  const auto before = t.backend.NowMicros();
  WaitKey(m);
  EXPECT_EQ(t.backend.NowMicros(), before) << "a waiting key ends the wait at once";
  EXPECT_EQ(PollKey(m), "a") << "both characters of the arrow were consumed";
  t.Type({"z"});
  WaitKey(m);
  EXPECT_TRUE(m.keyboard.buffer.empty());
}

TEST_F(WindowTest, WaitSecondsMeasuresElapsedTimeAndLeavesKeys) {
  KeyPressed(m.keyboard, "k", 0, false);
  auto before = t.backend.NowMicros();
  WaitSeconds(m, 2);
  EXPECT_EQ(t.backend.NowMicros() - before, 2'000'000);
  EXPECT_EQ(m.keyboard.buffer.size(), 1u);
  before = t.backend.NowMicros();
  // A zero or negative wait returns at once, without a frame passing.
  WaitSeconds(m, 0);
  WaitSeconds(m, -5);
  EXPECT_EQ(t.backend.NowMicros(), before);
}

TEST(WaitSecondsAtMidnight, EndsAfterTheSameTime) {
  HeadlessBackend backend(24LL * 3600 * 1000 - 300);
  Machine m(backend);
  // Midnight falls 0.3 s into the wait and the time of day restarts at zero, while NowMicros keeps
  // counting from the backend's start.
  WaitSeconds(m, 1);
  EXPECT_EQ(backend.NowMicros(), 1'000'000);
}

TEST(IntToText, DigitsWithoutBlanks) {
  struct Case { int n; const char* text; };
  for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{-3, "-3"}, Case{100, "100"}, Case{-32768, "-32768"},
                        Case{32767, "32767"}}) {
    EXPECT_EQ(IntToText(c.n), c.text);
  }
}

}  // namespace
