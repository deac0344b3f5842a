#include "platform/present_pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kRefresh = 16'000;

// A display that counts what the pacing makes it show.
struct Display {
  PresentPacing pacing{kRefresh};
  std::int64_t now = 0;
  std::uint64_t version = 1;
  int shows = 0;

  PresentPacing::PollStep Poll() {
    const PresentPacing::PollStep step = pacing.AtEmptyPoll(now, version);
    if (step.present) Show();
    return step;
  }
  bool Wait() {
    if (!pacing.DueAtWait(now, version)) return false;
    Show();
    return true;
  }
  void Show() {
    pacing.Shown(now, version, true);
    ++shows;
  }
};

TEST(PresentPacing, ShowsAPictureOnceItStaysTheSameFromOnePollToTheNext) {
  Display d;
  d.Poll();  // the first picture settles
  EXPECT_TRUE(d.Poll().present);
  d.now += kRefresh;
  ASSERT_EQ(d.shows, 1);

  // A step: the view changes, the next turn prints its digits, then quiet.
  d.version = 2;
  PresentPacing::PollStep step = d.Poll();
  EXPECT_FALSE(step.present);
  EXPECT_FALSE(step.sleep) << "straight on to the turn that finishes the picture";
  d.version = 3;
  EXPECT_FALSE(d.Poll().present);
  step = d.Poll();
  EXPECT_TRUE(step.present);
  EXPECT_TRUE(step.sleep);
  EXPECT_EQ(step.wakeAt, std::nullopt) << "once shown, nothing is due but input";
  EXPECT_EQ(d.shows, 2);

  // Nothing new: nothing shown, and the poll sleeps until the next event.
  for (int i = 0; i < 5; ++i) {
    d.now += kRefresh;
    step = d.Poll();
    EXPECT_FALSE(step.present);
    EXPECT_TRUE(step.sleep);
    EXPECT_EQ(step.wakeAt, std::nullopt);
  }
  EXPECT_EQ(d.shows, 2);

  // The window lost its contents: the same picture once more.
  d.pacing.Invalidate();
  EXPECT_TRUE(d.Poll().present);
  EXPECT_EQ(d.shows, 3);
}

TEST(PresentPacing, NeverTwiceWithinARefreshAndAKeptChangingPictureStillShows) {
  Display d;
  d.Poll();
  d.Poll();
  ASSERT_EQ(d.shows, 1);

  // Settled again too soon after the last show: sleep until the refresh is over.
  d.now += 1'000;
  d.version = 2;
  d.Poll();
  const PresentPacing::PollStep step = d.Poll();
  EXPECT_FALSE(step.present);
  EXPECT_TRUE(step.sleep);
  EXPECT_EQ(step.wakeAt, kRefresh);
  EXPECT_EQ(d.pacing.NextDue(d.version), kRefresh);
  d.now = kRefresh;
  EXPECT_TRUE(d.Wait());

  // A picture that changes at every poll is shown once a refresh has passed
  // since it first went unshown.
  d.now += kRefresh;
  int polls = 0;
  while (d.shows == 2 && polls < 100) {
    ++d.version;
    d.Poll();
    d.now += 1'000;
    ++polls;
  }
  EXPECT_EQ(d.shows, 3);
  EXPECT_EQ(polls, kRefresh / 1'000 + 1);
}

TEST(PresentPacing, OnlyAPollThatFindsThePictureShownAndAsBeforeSleepsWithoutATime) {
  Display d;
  d.Poll();
  d.Poll();
  ASSERT_EQ(d.shows, 1);

  // A loop that shows each of its pictures in a wait (a music command) and
  // polls between them goes on by itself: its polls come back after a
  // refresh, though the display has nothing to show.
  for (int frame = 0; frame < 3; ++frame) {
    d.now += kRefresh;
    ++d.version;
    ASSERT_TRUE(d.Wait());
    const PresentPacing::PollStep step = d.Poll();
    EXPECT_FALSE(step.present);
    EXPECT_TRUE(step.sleep);
    EXPECT_EQ(step.wakeAt, d.now + kRefresh) << frame;
  }
  // The loop ended on its last picture: the poll after sleeps until input.
  EXPECT_EQ(d.Poll().wakeAt, std::nullopt);

  // A picture held back by the refresh limit is due at a time, however
  // settled; once shown, input alone is awaited again.
  ++d.version;
  d.Poll();
  const PresentPacing::PollStep held = d.Poll();
  EXPECT_FALSE(held.present);
  EXPECT_EQ(held.wakeAt, d.now + kRefresh);
  d.now += kRefresh;
  const PresentPacing::PollStep shown = d.Poll();
  EXPECT_TRUE(shown.present);
  EXPECT_EQ(shown.wakeAt, std::nullopt);
}

TEST(PresentPacing, AWaitShowsThePictureAsItIs) {
  Display d;
  d.version = 7;  // drawn, and no poll came between: a rest, a pause
  EXPECT_TRUE(d.Wait());
  EXPECT_FALSE(d.Wait()) << "shown once";
  EXPECT_FALSE(d.pacing.NextDue(d.version));
  d.version = 8;
  d.now += kRefresh / 2;
  EXPECT_FALSE(d.Wait()) << "within the refresh";
  d.now += kRefresh / 2;
  EXPECT_TRUE(d.Wait());

  // A picture that came out the same as the one on display is not drawn,
  // and does not hold back the next one.
  d.version = 9;
  d.now += kRefresh;
  d.pacing.Shown(d.now, d.version, false);
  d.version = 10;
  EXPECT_TRUE(d.Wait());
}

}  // namespace
