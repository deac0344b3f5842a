// What the backends with a real clock and display (the window, the terminal)
// share: the clock they hand the program, the hooks through which a
// recording hears of the session, and how they wait and show the screen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/present_pacing.h"

struct Machine;

// The program's clock moves only at its waits, as a headless one does: to the
// deadline when a timed wait ends, to the real time when an empty poll ends.
// Nothing between two waits sees time pass, so a session is told fully by the
// keys the program read and the clock at the empty poll before each, and a
// recording of them replays exactly. A wait that overslept a little is made
// up at the next empty poll.
class ProgramClock {
 public:
  std::int64_t Now() const { return now_; }
  void WaitEnded(std::int64_t deadlineMicros) { now_ = std::max(now_, deadlineMicros); }
  void IdleEnded(std::int64_t realMicros) { now_ = std::max(now_, realMicros); }

 private:
  std::int64_t now_ = 0;
};

// Told of the session as the program sees it: every key the program reads,
// and every empty keyboard poll, once when it begins (the program is idle)
// and once with the clock the poll ends at.
struct SessionHooks {
  std::function<void(Machine&, const std::string&)> keyRead;
  std::function<void(Machine&)> idleBegan;
  std::function<void(std::int64_t clockMicros)> idleEnded;
};

// A backend on a real clock with a display: at an empty poll, during a timed
// wait and at the end of the program it serves input and events, shows the
// screen when the shared pacing says so and sleeps until the next event or
// due frame; the program's clock moves as ProgramClock says.
class LiveBackend : public Backend {
 public:
  explicit LiveBackend(std::int64_t refreshMicros) : pacing_(refreshMicros) {}

  std::int64_t NowMicros() final { return programClock_.Now(); }
  void KeyRead(Machine& m, const std::string& key) override;
  // Keeps the text screen up for kLoadingScreenHoldMicros (input is served
  // meanwhile; keys typed wait in the buffer).
  void HoldTextScreen(Machine& m) override;

  // Keeps showing the screen until a key is pressed; for the end of the
  // program. Keys typed ahead during the run do not count.
  void WaitForAnyKey(Machine& m);

  // Told of the session, for a recording.
  SessionHooks session;

 protected:
  // The real monotonic time; NowMicros() is the program's clock.
  virtual std::int64_t RealMicros() const = 0;
  // Input and events, without waiting.
  virtual void Service(Machine& m) = 0;
  // Sleeps until an event arrives or `until` (nothing: no limit).
  virtual void WaitForEvent(std::optional<std::int64_t> until) = 0;
  // Shows the screen and tells pacing_ so.
  virtual void Show(Machine& m) = 0;
  // False while the last frame is still going out: the next one then waits
  // for room (the wait wakes for it), not for a time.
  virtual bool ReadyForFrame() const { return true; }

  void OnPresent(Machine& m) override;
  void OnIdle(Machine& m) override;
  void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) override;

  PresentPacing pacing_;

 private:
  // During a wait: shows the screen when the pacing says so, and tells until
  // when to sleep at most (the deadline, or a held-back picture).
  std::optional<std::int64_t> ShowDuringWait(Machine& m, std::optional<std::int64_t> deadline);

  ProgramClock programClock_;
};
