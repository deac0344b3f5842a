/*
 * Checks that WaitKey takes a single key from the keyboard buffer and that WaitSeconds moves the
 * clock on by its argument without taking keys, zero and negative waits ending at once.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/waits.h"
#include "tests/support/test_machine.h"

namespace {

using WaitsTest = GraphicsMachineTest;

TEST_F(WaitsTest, WaitKeyTakesOneWholeKey) {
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

TEST_F(WaitsTest, WaitSecondsMeasuresElapsedTimeAndLeavesKeys) {
  KeyPressed(m.keyboard, "k", 0, false);
  auto before = t.backend.NowMicros();
  WaitSeconds(m, 2);
  EXPECT_EQ(t.backend.NowMicros() - before, 2'000'000);
  EXPECT_EQ(m.keyboard.buffer.size(), 1u);
  before = t.backend.NowMicros();
  WaitSeconds(m, 0);
  WaitSeconds(m, -5);
  EXPECT_EQ(t.backend.NowMicros(), before);
}

TEST(WaitSecondsAtMidnight, EndsAfterTheSameTime) {
  // Starts 300 ms before midnight, so the wait ends 700 ms into the next day; NowMicros counts
  // from 0 whatever the time of day.
  HeadlessBackend backend(24LL * 3600 * 1000 - 300);
  Machine m(backend);
  WaitSeconds(m, 1);
  EXPECT_EQ(backend.NowMicros(), 1'000'000);
}

}  // namespace
