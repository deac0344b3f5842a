#include "platform/headless/headless_backend.h"

#include "platform/machine.h"

HeadlessBackend::HeadlessBackend(std::int64_t startOfDayMillis) : startOfDay_(startOfDayMillis) {}

void HeadlessBackend::Count(Machine& m) {
  if (countedVersion_ == m.screen.version) return;
  countedVersion_ = m.screen.version;
  ++presents_;
}

void HeadlessBackend::ShowIfDue(Machine& m) {
  if (!pacing_.DueAtWait(now_, m.screen.pictureVersion)) return;
  pacing_.Shown(now_, m.screen.pictureVersion, true);
  ++shows_;
  if (onShow) onShow(m);
}

void HeadlessBackend::OnPresent(Machine& m) {
  Count(m);
  ShowIfDue(m);
}

void HeadlessBackend::OnIdle(Machine& m) {
  ++idles_;
  Count(m);
  const std::uint64_t polled = m.screen.pictureVersion;
  const PresentPacing::PollStep step = pacing_.AtEmptyPoll(now_, polled);
  if (step.present) {
    pacing_.Shown(now_, m.screen.pictureVersion, true);
    ++shows_;
    if (onShow) onShow(m);
  }
  if (onIdle) onIdle(m);
  // The clock moves by one frame at every empty poll, whatever a display
  // would have done: scripts replay the same with or without one.
  now_ += kFrameMicros;
  // A display held back by its refresh limit shows the picture after the
  // sleep, unless the idle hook drew something new meanwhile.
  if (step.sleep && m.screen.pictureVersion == polled) ShowIfDue(m);
}

void HeadlessBackend::OnWaitUntil(Machine& m, std::int64_t deadlineMicros) {
  Count(m);
  ShowIfDue(m);
  if (deadlineMicros > now_) now_ = deadlineMicros;
}
