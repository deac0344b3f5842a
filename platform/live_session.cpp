/*
 * Runs the waits of a real-time backend as loops of serving input, showing the screen when the
 * pacing allows it, and sleeping. The pacing works on real time, while the program's clock is
 * moved only as a wait or an empty poll ends.
 */
#include "platform/live_session.h"

#include "platform/machine.h"

void LiveBackend::KeyRead(Machine& m, const std::string& key) {
  if (session.keyRead) session.keyRead(m, key);
}

void LiveBackend::HoldTextScreen(Machine& m) { WaitUntil(m, NowMicros() + kLoadingScreenHoldMicros); }

std::optional<std::int64_t> LiveBackend::ShowDuringWait(Machine& m, std::optional<std::int64_t> deadline) {
  if (pacing_.DueAtWait(RealMicros(), m.screen.pictureVersion)) Show(m);
  // While the last frame is still going out, its due time may already have passed; sleeping until
  // then would return at once and spin.
  if (!ReadyForFrame()) return deadline;
  const std::optional<std::int64_t> due = pacing_.NextDue(m.screen.pictureVersion);
  if (!due) return deadline;
  return deadline ? std::min(*deadline, *due) : *due;
}

void LiveBackend::OnPresent(Machine& m) {
  Service(m);
  if (pacing_.DueAtWait(RealMicros(), m.screen.pictureVersion)) Show(m);
}

void LiveBackend::OnIdle(Machine& m) {
  if (session.idleBegan) session.idleBegan(m);
  Service(m);
  const PresentPacing::PollStep step = pacing_.AtEmptyPoll(RealMicros(), m.screen.pictureVersion);
  if (step.present) Show(m);
  if (step.sleep) {
    // The game polls again after this; it gets control back at the latest
    // when the next frame is due, so its own timing keeps going.
    WaitForEvent(step.wakeAt);
    Service(m);
    if (pacing_.DueAtWait(RealMicros(), m.screen.pictureVersion)) Show(m);
  }
  // The clock moves before the hook is called, so a recording gets the very time the program sees
  // next.
  programClock_.IdleEnded(RealMicros());
  if (session.idleEnded) session.idleEnded(programClock_.Now());
}

void LiveBackend::OnWaitUntil(Machine& m, std::int64_t deadlineMicros) {
  while (true) {
    Service(m);
    const std::optional<std::int64_t> wake = ShowDuringWait(m, deadlineMicros);
    if (RealMicros() >= deadlineMicros) break;
    WaitForEvent(wake);
  }
  // The deadline, not the real time, goes to the clock, so oversleeping stays invisible to the
  // program.
  programClock_.WaitEnded(deadlineMicros);
}

void LiveBackend::WaitForAnyKey(Machine& m) {
  m.keyboard.buffer.clear();
  m.keyboard.pendingSecondHalf.clear();
  while (true) {
    Service(m);
    const std::optional<std::int64_t> wake = ShowDuringWait(m, std::nullopt);
    // The key stays in the buffer, unread.
    if (!m.keyboard.buffer.empty()) return;
    WaitForEvent(wake);
  }
}
