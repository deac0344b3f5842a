#include "platform/live_backend.h"

#include <utility>

#include "platform/keyboard.h"
#include "platform/local_clock.h"
#include "platform/machine.h"

LiveBackend::LiveBackend(std::int64_t refreshMicros)
    : pacing_(refreshMicros),
      start_(std::chrono::steady_clock::now()),
      midnightOffsetMillis_(MillisSinceLocalMidnight(std::chrono::system_clock::now())) {}

std::int64_t LiveBackend::RealMicros() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void LiveBackend::PumpInput(Machine& m) {
  if (resuming_) {
    FeedRecordedKeys(m);
    return;
  }
  Service(m);
}

void LiveBackend::ResumeFrom(std::deque<RecordedPoll> polls, std::int64_t startOfDayMillis,
                             std::function<void()> resumed) {
  recordedPolls_ = std::move(polls);
  recordedKeys_.clear();
  midnightOffsetMillis_ = startOfDayMillis;
  resumed_ = std::move(resumed);
  resuming_ = true;
}

void LiveBackend::RestartClock() {
  resuming_ = false;
  recordedPolls_.clear();
  recordedKeys_.clear();
  start_ = std::chrono::steady_clock::now();
  midnightOffsetMillis_ = MillisSinceLocalMidnight(std::chrono::system_clock::now());
  programClock_ = {};
  // The pacing's times are of the clock given up, and its picture versions
  // of a game that is gone.
  pacing_ = PresentPacing(pacing_.refreshMicros());
}

void LiveBackend::FeedRecordedKeys(Machine& m) {
  // The keys of one poll were read with no empty poll between them, however
  // many: they go in as soon as there is room, as the replay tool feeds them.
  while (!recordedKeys_.empty() && !KeyBufferFull(m.keyboard)) {
    KeyPressed(m.keyboard, std::move(recordedKeys_.front()), 0, false);
    recordedKeys_.pop_front();
  }
}

void LiveBackend::PlayRecordedPoll(Machine& m) {
  if (!recordedKeys_.empty()) {
    FeedRecordedKeys(m);
    return;
  }
  RecordedPoll poll = std::move(recordedPolls_.front());
  recordedPolls_.pop_front();
  recordedKeys_.assign(std::make_move_iterator(poll.keyTexts.begin()), std::make_move_iterator(poll.keyTexts.end()));
  programClock_.IdleEnded(poll.clockMicros);
}

void LiveBackend::EndResume() {
  resuming_ = false;
  // The host's clock goes on from the recorded one: the program sees no gap
  // where the session was away.
  start_ = std::chrono::steady_clock::now() - std::chrono::microseconds(programClock_.Now());
  if (resumed_) std::exchange(resumed_, nullptr)();
}

void LiveBackend::KeyRead(Machine& m, const std::string& key) {
  if (session.keyRead) session.keyRead(m, key);
}

void LiveBackend::Act(Machine& m, KeyAction& action) {
  switch (action.kind) {
    case KeyActionKind::Press: {
      const std::size_t before = m.keyboard.buffer.size();
      KeyPressed(m.keyboard, std::move(action.text), action.physicalKey, action.isRepeat);
      if (m.keyboard.buffer.size() > before) KeyTaken();
      break;
    }
    case KeyActionKind::Release: KeyReleased(m.keyboard, action.physicalKey); break;
    case KeyActionKind::ToggleFullscreen: ToggleFullscreen(); break;
    case KeyActionKind::Screenshot: TakeScreenshot(m); break;
    case KeyActionKind::SaveSlot:
    case KeyActionKind::LoadSlot:
    case KeyActionKind::SlotBefore:
    case KeyActionKind::SlotAfter:
      if (slotKey) slotKey(m, action.kind);
      break;
  }
}

void LiveBackend::HoldTextScreen(Machine& m) { WaitUntil(m, NowMicros() + kLoadingScreenHoldMicros); }

std::optional<std::int64_t> LiveBackend::ShowDuringWait(Machine& m, std::optional<std::int64_t> deadline) {
  if (pacing_.DueAtWait(RealMicros(), m.screen.pictureVersion)) Show(m);
  if (!ReadyForFrame()) return deadline;
  const std::optional<std::int64_t> due = pacing_.NextDue(m.screen.pictureVersion);
  if (!due) return deadline;
  return deadline ? std::min(*deadline, *due) : *due;
}

void LiveBackend::OnPresent(Machine& m) {
  if (resuming_) return;
  Service(m);
  if (pacing_.DueAtWait(RealMicros(), m.screen.pictureVersion)) Show(m);
}

void LiveBackend::OnIdle(Machine& m) {
  if (resuming_) {
    if (!recordedPolls_.empty() || !recordedKeys_.empty()) {
      PlayRecordedPoll(m);
      return;
    }
    EndResume();
  }
  if (session.idleBegan) session.idleBegan(m);
  Service(m);
  const PresentPacing::PollStep step = pacing_.AtEmptyPoll(RealMicros(), m.screen.pictureVersion);
  if (step.present) Show(m);
  // A key the backend took in just now is no event to wait for any more:
  // the poll after this one reads it.
  if (step.sleep && m.keyboard.buffer.empty()) {
    // The game polls again after this. A poll that still has a picture to
    // show, or one that may belong to a loop going on by itself, gets
    // control back at the latest when the next frame is due, so its own
    // timing keeps going; a settled one sleeps until the next event.
    WaitForEvent(step.wakeAt, !pacing_.Pending(m.screen.pictureVersion));
    Service(m);
    if (pacing_.DueAtWait(RealMicros(), m.screen.pictureVersion)) Show(m);
  }
  programClock_.IdleEnded(RealMicros());
  if (session.idleEnded) session.idleEnded(programClock_.Now());
}

void LiveBackend::OnWaitUntil(Machine& m, std::int64_t deadlineMicros) {
  while (!resuming_) {
    Service(m);
    const std::optional<std::int64_t> wake = ShowDuringWait(m, deadlineMicros);
    if (RealMicros() >= deadlineMicros) break;
    WaitForEvent(wake, false);
  }
  programClock_.WaitEnded(deadlineMicros);
}

void LiveBackend::WaitForAnyKey(Machine& m) {
  m.keyboard.buffer.clear();
  m.keyboard.pendingSecondHalf.clear();
  while (true) {
    Service(m);
    const std::optional<std::int64_t> wake = ShowDuringWait(m, std::nullopt);
    if (!m.keyboard.buffer.empty()) return;
    WaitForEvent(wake, !pacing_.Pending(m.screen.pictureVersion));
  }
}
