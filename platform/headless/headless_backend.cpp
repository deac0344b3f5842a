#include "platform/headless/headless_backend.h"

#include "platform/machine.h"

HeadlessBackend::HeadlessBackend(std::int64_t startOfDayMillis) : startOfDay_(startOfDayMillis) {}

void HeadlessBackend::Count(Machine& m) {
  if (countedVersion_ == m.screen.version) return;
  countedVersion_ = m.screen.version;
  ++presents_;
}

void HeadlessBackend::Show(Machine& m) {
  const bool drew = shown_.Take(m.screen);
  pacing_.Shown(displayNow_, m.screen.pictureVersion, drew);
  if (!drew) return;
  ++shows_;
  onShow(m);
}

void HeadlessBackend::ShowIfDue(Machine& m) {
  if (onShow && pacing_.DueAtWait(displayNow_, m.screen.pictureVersion)) Show(m);
}

void HeadlessBackend::OnPresent(Machine& m) {
  Count(m);
  ShowIfDue(m);
}

void HeadlessBackend::OnIdle(Machine& m) {
  ++idles_;
  Count(m);
  const std::uint64_t polled = m.screen.pictureVersion;
  PresentPacing::PollStep step;
  if (onShow) step = pacing_.AtEmptyPoll(displayNow_, polled);
  if (step.present) Show(m);
  if (onIdle) onIdle(m);
  // The clock moves by one frame at every empty poll, whatever a display
  // would have done: scripts replay the same with or without one. A
  // recording's `at` says where the poll ended instead.
  const std::int64_t before = now_;
  now_ = idleEnd_ ? std::max(now_, *idleEnd_) : now_ + kFrameMicros;
  idleEnd_.reset();
  // A window does not sleep at a poll that follows a change: its turns then
  // take next to no time.
  if (step.sleep) displayNow_ += now_ - before;
  // A display held back by its refresh limit shows the picture after the
  // sleep, unless the idle hook drew something new meanwhile.
  if (step.sleep && m.screen.pictureVersion == polled) ShowIfDue(m);
}

void HeadlessBackend::OnWaitUntil(Machine& m, std::int64_t deadlineMicros) {
  Count(m);
  ShowIfDue(m);
  if (deadlineMicros <= now_) return;
  displayNow_ += deadlineMicros - now_;
  now_ = deadlineMicros;
}
