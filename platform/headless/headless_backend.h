// A backend without a window: a virtual clock that moves only when the program
// waits, and an idle hook through which a driver (the replay tool, a test)
// feeds keys whenever the program polls the keyboard and finds nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/backend.h"
#include "platform/present_pacing.h"
#include "platform/shown_picture.h"

// Noon in milliseconds after midnight: the time of day a headless run starts
// at when it is given none.
inline constexpr std::int64_t kNoonMillis = 12LL * 60 * 60 * 1000;

class HeadlessBackend : public Backend {
 public:
  // The time of day the clock starts at, in milliseconds after midnight.
  explicit HeadlessBackend(std::int64_t startOfDayMillis = kNoonMillis);

  std::int64_t NowMicros() override { return now_; }
  std::int64_t MidnightOffsetMillis() override { return startOfDay_; }
  void PumpInput(Machine& m) override {
    if (onPump) onPump(m);
  }
  // Counts the holds but lets no time pass, so that scripts replay the same
  // whether or not a real display would have lingered.
  void HoldTextScreen(Machine& m) override {
    ++textScreenHolds_;
    if (onHold) onHold(m);
  }

  // Called at every idle point, before the frame passes.
  std::function<void(Machine&)> onIdle;
  // Called at every keyboard poll, before the buffer is looked at.
  std::function<void(Machine&)> onPump;
  // The idle point under way ends with the clock at `micros` after the start
  // instead of one frame on; when the clock is there already, no time passes.
  void EndIdleAt(std::int64_t micros) { idleEnd_ = micros; }
  // Called with the text screen a real display would hold (the loading screen).
  std::function<void(Machine&)> onHold;
  // When set, a model of a real display runs beside the clock: the shared
  // pacing of the window at the mode's refresh (kDisplayRefreshHz), which also
  // leaves a picture that came out the same as the one on display where it is.
  // Called with every picture that display would show; the clock is the same
  // either way.
  std::function<void(Machine&)> onShow;

  // Frame boundaries at which the screen had changed since the last one.
  std::int64_t presents() const { return presents_; }
  // Pictures a paced display would have shown.
  std::int64_t shows() const { return shows_; }
  std::int64_t idles() const { return idles_; }
  std::int64_t textScreenHolds() const { return textScreenHolds_; }

 protected:
  void OnPresent(Machine& m) override;
  // Runs the idle hook, then lets one display frame pass.
  void OnIdle(Machine& m) override;
  void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) override;

 private:
  void Count(Machine& m);
  void Show(Machine& m);
  void ShowIfDue(Machine& m);

  std::int64_t startOfDay_;
  std::int64_t now_ = 0;
  std::optional<std::int64_t> idleEnd_;
  std::uint64_t countedVersion_ = 0;
  std::int64_t presents_ = 0;
  PresentPacing pacing_{kFrameMicros};
  std::int64_t displayNow_ = 0;  // the model display's clock
  std::int64_t shows_ = 0;
  ShownPicture shown_;
  std::int64_t idles_ = 0;
  std::int64_t textScreenHolds_ = 0;
};
