// What the backends on the host's clock with a display (the window, the
// terminal, the browser page) share: the host's clock, the clock they hand the
// program, the hooks through which a recording hears of the session, what a
// key does, and how they wait and show the screen.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/key_texts.h"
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

// One empty poll of a recorded session and what followed it: the poll ended
// with the program's clock at `clockMicros`, and the program then read
// `keyTexts` with no empty poll between them.
struct RecordedPoll {
  std::int64_t clockMicros = 0;
  std::vector<std::string> keyTexts;
};

// A backend on the host's clock with a display: at an empty poll, during a
// timed wait and at the end of the program it serves input and events, shows
// the screen when the shared pacing says so and sleeps until the next event
// or due frame; the program's clock moves as ProgramClock says.
class LiveBackend : public Backend {
 public:
  // Takes the host's monotonic and wall clock together, so that the time of
  // day the game computes from them is right.
  explicit LiveBackend(std::int64_t refreshMicros);

  std::int64_t NowMicros() final { return programClock_.Now(); }
  std::int64_t MidnightOffsetMillis() final { return midnightOffsetMillis_; }
  void PumpInput(Machine& m) final;
  void KeyRead(Machine& m, const std::string& key) override;
  // Keeps the text screen up for kLoadingScreenHoldMicros (input is served
  // meanwhile; keys typed wait in the buffer).
  void HoldTextScreen(Machine& m) override;

  // Keeps showing the screen until a key is pressed; for the end of the
  // program. Keys typed ahead during the run do not count.
  void WaitForAnyKey(Machine& m);

  // Told of the session, for a recording.
  SessionHooks session;
  // What the save slots' keys do (KeyActionKind::SaveSlot and the others),
  // for the program that keeps the slots; unset, they do nothing. It may
  // end the program's run by throwing ProgramEnd, as a closed window does.
  std::function<void(Machine&, KeyActionKind)> slotKey;

  // Plays `polls` into the program before it goes on live, as the replay
  // tool plays a recording: each empty poll ends at its recorded clock and
  // its keys go into the buffer there, nothing is shown, no input is served
  // and no wait takes real time. The time of day is the recorded session's.
  // At the first empty poll with no recorded one left, `resumed` is called
  // and the session goes on live from there, its clock continuing from the
  // recorded one.
  void ResumeFrom(std::deque<RecordedPoll> polls, std::int64_t startOfDayMillis, std::function<void()> resumed);
  // Still playing the recorded polls.
  bool Resuming() const { return resuming_; }
  // The clock and the time of day start again from now, and the next
  // picture is shown whatever it is, for a new game on this backend (after a
  // resume that did not reach its end, or to load a slot).
  void RestartClock();
  // Tells the player what the port did (a session resumed, a slot saved),
  // where the display can: the window's or the terminal's title.
  virtual void SayToPlayer(const std::string&) {}
  // Tells the player why the kept session was put aside instead, where the
  // display can (the page, whose standard error nobody reads).
  virtual void SayNotResumed(const std::string&) {}

 protected:
  // The host's monotonic time since the backend was made; NowMicros() is the
  // program's clock.
  std::int64_t RealMicros() const;
  // Input and events, without waiting.
  virtual void Service(Machine& m) = 0;
  // Sleeps until an event arrives or `until` (nothing: no limit). `settled`:
  // the program waits for a key with the screen on display as it is, which a
  // display may tell whoever watches it.
  virtual void WaitForEvent(std::optional<std::int64_t> until, bool settled) = 0;
  // Shows the screen and tells pacing_ so.
  virtual void Show(Machine& m) = 0;
  // False while the last frame is still going out: the next one then waits
  // for room (the wait wakes for it), not for a time.
  virtual bool ReadyForFrame() const { return true; }

  // What a key of the host did: a press or release goes to the keyboard
  // service, a window key to the backend's own handling below.
  void Act(Machine& m, KeyAction& action);
  virtual void ToggleFullscreen() {}
  virtual void TakeScreenshot(const Machine&) {}
  // A press went into the type-ahead buffer (a full one drops it).
  virtual void KeyTaken() {}

  void OnPresent(Machine& m) override;
  void OnIdle(Machine& m) override;
  void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) override;

  PresentPacing pacing_;

 private:
  // During a wait: shows the screen when the pacing says so, and tells until
  // when to sleep at most (the deadline, or a held-back picture).
  std::optional<std::int64_t> ShowDuringWait(Machine& m, std::optional<std::int64_t> deadline);

  // The recorded polls' part of OnIdle and PumpInput.
  void FeedRecordedKeys(Machine& m);
  void PlayRecordedPoll(Machine& m);
  void EndResume();

  bool resuming_ = false;
  std::deque<RecordedPoll> recordedPolls_;
  std::deque<std::string> recordedKeys_;  // the keys of the poll under way not yet in the buffer
  std::function<void()> resumed_;

  std::chrono::steady_clock::time_point start_;
  std::int64_t midnightOffsetMillis_ = 0;
  ProgramClock programClock_;
};
