/*
 * Checks the time of day, the random generator and the music commands against a simulated clock.
 * Waiting moves that clock forward, so durations are compared exactly in microseconds. Random
 * state and tempo live in the Machine and carry over between calls, so the order of calls within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/screen.h"
#include "platform/timing.h"
#include "tests/support/test_machine.h"

namespace {

TEST(Clock, SecondsSinceMidnightInTicks) {
  HeadlessBackend backend((13 * 3600 + 5 * 60 + 7) * 1000LL + 500);
  Machine m(backend);
  const float t = ClockSeconds(m);
  EXPECT_GE(t, 47107.44f);
  EXPECT_LE(t, 47107.50f);
  // Within one tick of the old timer (about 55 ms) the reading stays put.
  const float first = ClockSeconds(m);
  // The target is an absolute time. The first wait of 20 ms is shorter than a tick and the second,
  // 60 ms, is longer, so the reading must have moved after both.
  backend.WaitUntil(m, backend.NowMicros() + 20'000);
  const float second = ClockSeconds(m);
  backend.WaitUntil(m, backend.NowMicros() + 60'000);
  EXPECT_EQ(first, second);
  EXPECT_GT(ClockSeconds(m), second);
}

TEST(Clock, WrapsToZeroAtMidnight) {
  HeadlessBackend backend(24LL * 3600 * 1000 - 500);
  Machine m(backend);
  EXPECT_GT(ClockSeconds(m), 86399.0f);
  backend.WaitUntil(m, backend.NowMicros() + 1'000'000);
  EXPECT_LT(ClockSeconds(m), 1.0f);
}

TEST(Random, FirstValueWithoutSeedComesFromTheStartState) {
  TestMachine t;
  // The state steps from 327680 to 11837123, and dividing by 2^24 gives about 0.7055. A float
  // holds 24 bits exactly, so comparing for equality works.
  const std::uint64_t expected = (327680ULL * 16598013ULL + 12820163ULL) % 16777216ULL;
  EXPECT_EQ(RandomUnit(t.m), static_cast<float>(expected) / 16777216.0f);
  const std::uint64_t next = (expected * 16598013ULL + 12820163ULL) % 16777216ULL;
  EXPECT_EQ(RandomUnit(t.m), static_cast<float>(next) / 16777216.0f);
}

TEST(Random, SeedSetsBits8To23AndKeepsTheLowByte) {
  TestMachine t;
  const double seed = 43200.5;
  const auto bits = std::bit_cast<std::uint64_t>(seed);
  // The upper half of 43200.5 is 0x40E51810, so mix is 0x40E5 ^ 0x1810 = 0x58F5 and the state
  // becomes 0x58F5EF.
  const std::uint32_t mix = ((bits >> 48) ^ (bits >> 32)) & 0xFFFF;
  t.m.random.state = 0xABCDEF;
  SeedRandom(t.m, seed);
  EXPECT_EQ(t.m.random.state, (mix << 8) | 0xEF);
}

TEST(Random, SeedsSharingTheirUpperBitsGiveTheSameSequence) {
  TestMachine a, b;
  // These doubles differ only in their low 32 bits.
  const double s1 = std::bit_cast<double>(std::uint64_t{0x40E5180000000000});
  const double s2 = std::bit_cast<double>(std::uint64_t{0x40E51800FFFFFFFF});
  SeedRandom(a.m, s1);
  SeedRandom(b.m, s2);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUnit(a.m), RandomUnit(b.m));
  TestMachine c;
  SeedRandom(c.m, 43201.0);
  // Reseeding keeps the low byte left by the 20 draws, but 43200 and 43201 already differ in the
  // bits the seed sets.
  SeedRandom(a.m, 43200.0);
  EXPECT_NE(RandomUnit(a.m), RandomUnit(c.m));
}

TEST(Random, WholeNumbersStayBelowTheirBound) {
  TestMachine t;
  SeedRandom(t.m, 1234.5);
  for (int i = 0; i < 2000; ++i) {
    const int r = RandomBelow(t.m, 35);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 35);
  }
  EXPECT_EQ(RandomBelow(t.m, 0), 0);
}

struct MusicTest : ::testing::Test {
  TestMachine t;
  std::int64_t Timed(std::string_view commands) {
    const auto before = t.backend.NowMicros();
    PlayMusic(t.m, commands);
    return t.backend.NowMicros() - before;
  }
};

// The division drops the remainder before units become time: at tempo 120, 96000 / 1800 gives 53
// units of 2500 microseconds, or 132500. The tempo persists between calls, so the second p15 runs
// at 255.
TEST_F(MusicTest, RestsFollowTheTempoWithIntegerUnits) {
  // 96000 / (tempo * n) units of 1/400 s.
  EXPECT_EQ(Timed("p15"), 53 * 2500);  // tempo 120: 53 units, about 0.13 s
  EXPECT_EQ(Timed("t255"), 0);
  EXPECT_EQ(Timed("p15"), 25 * 2500);  // about 0.06 s
  EXPECT_EQ(Timed("T100P15"), 64 * 2500);  // about 0.16 s, the tempo kept
  EXPECT_EQ(Timed("p0"), 0);
  EXPECT_EQ(t.m.music.tempo, 100);
}

TEST_F(MusicTest, OutOfRangeValuesAreIllegal) {
  for (const char* bad : {"t31", "t256", "p65", "t", "x"}) {
    // A new machine for each command keeps one failure from affecting the next.
    TestMachine fresh;
    EXPECT_EQ(fresh.FatalNumber([&] { PlayMusic(fresh.m, bad); }), 5) << bad;
  }
  EXPECT_EQ(Timed("t32 t255 p64"), 96000 / (255 * 64) * 2500);
}

TEST_F(MusicTest, ACommandAfterAChangedPictureShowsItAndWaitsOneFrame) {
  SetScreenMode(t.m, ModeGraphics256);
  DrawPoint(t.m, 1, 1, 4);
  const auto presentsBefore = t.backend.presents();
  const auto waited = Timed("t255");
  EXPECT_EQ(t.backend.presents(), presentsBefore + 1);
  EXPECT_GT(waited, 0);
  EXPECT_LE(waited, kFrameMicros);
  EXPECT_EQ(Timed("t255"), 0) << "nothing new to show: no wait";
  // A curtain of 150 steps of one line and 230 tempo commands lasts 150 frames.
  const auto start = t.backend.NowMicros();
  // Only the first command after each line waits; the other 229 find nothing new to show. The
  // first wait may be a partial frame, hence 149 or 150.
  for (int i = 1; i <= 150; ++i) {
    DrawLine(t.m, i, 1, i, 200, 4);
    for (int k = 0; k < 230; ++k) PlayMusic(t.m, "t255");
  }
  const auto frames = (t.backend.NowMicros() - start) / kFrameMicros;
  EXPECT_GE(frames, 149);
  EXPECT_LE(frames, 150);
}

}  // namespace
