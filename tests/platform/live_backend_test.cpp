// The live backends' empty poll: a settled one sleeps until the next event,
// but never when the input it served just now put a key into the buffer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/live_backend.h"
#include "platform/machine.h"

namespace {

// Hands in a key at a chosen Service call and counts the sleeps with no
// limit, which on a real host last until the next event.
class CountingBackend : public LiveBackend {
 public:
  CountingBackend() : LiveBackend(16'667) {}
  int services = 0;
  int keyAtService = -1;
  int endlessSleeps = 0;

 protected:
  void Service(Machine& m) override {
    if (++services == keyAtService) KeyPressed(m.keyboard, "x", 0, false);
  }
  void WaitForEvent(std::optional<std::int64_t> until, bool) override {
    if (!until) ++endlessSleeps;
  }
  void Show(Machine& m) override { pacing_.Shown(RealMicros(), m.screen.pictureVersion, true); }
};

TEST(LiveBackendIdle, ASettledPollSleepsUntilAnEventUnlessAKeyCameInJustBefore) {
  CountingBackend backend;
  Machine m(backend);
  // Polls with nothing changing settle; the picture is then on display.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(PollKey(m), "");
  const int settledSleeps = backend.endlessSleeps;
  ASSERT_GT(settledSleeps, 0) << "a settled poll sleeps until the next event";

  // The key arrives while the empty poll serves input, before it would sleep
  // (the poll serves input once before it looks into the buffer, and once
  // more when it finds it empty): it does not sleep on, and the next poll
  // reads the key.
  backend.keyAtService = backend.services + 2;
  EXPECT_EQ(PollKey(m), "");
  EXPECT_EQ(backend.endlessSleeps, settledSleeps);
  EXPECT_EQ(PollKey(m), "x");
}

}  // namespace
