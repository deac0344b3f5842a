#include "platform/libretro/libretro_backend.h"

#include <algorithm>
#include <utility>

#include "platform/keyboard.h"
#include "platform/machine.h"

LibretroBackend::LibretroBackend(FrameHandOff& handOff, std::int64_t startOfDayMillis)
    : handOff_(handOff), startOfDay_(startOfDayMillis) {}

void LibretroBackend::CatchUp(std::deque<RecordedPoll> polls, std::int64_t frames) {
  polls_ = std::move(polls);
  recordedKeys_.clear();
  strayPoll_ = false;
  catchUpFrames_ = frames;
  catchingUp_ = frames > 0;
}

void LibretroBackend::FeedRecordedKeys(Machine& m) {
  // The keys of one poll were read with no empty poll between them: they go
  // in as soon as there is room, as the replay tool feeds them.
  while (!recordedKeys_.empty() && !KeyBufferFull(m.keyboard)) {
    KeyPressed(m.keyboard, std::move(recordedKeys_.front()), 0, false);
    recordedKeys_.pop_front();
  }
}

void LibretroBackend::PlayPollsAt(Machine& m, std::int64_t clock) {
  if (!catchingUp_) return;
  while (!polls_.empty() && polls_.front().clockMicros <= clock) {
    if (polls_.front().clockMicros < clock) strayPoll_ = true;
    for (std::string& key : polls_.front().keyTexts) recordedKeys_.push_back(std::move(key));
    polls_.pop_front();
  }
  FeedRecordedKeys(m);
}

void LibretroBackend::PumpInput(Machine& m) {
  // Keys read before the first empty poll are recorded at the clock they
  // were read at.
  if (!idled_) PlayPollsAt(m, clock_);
  FeedRecordedKeys(m);
}

void LibretroBackend::KeyRead(Machine& m, const std::string& key) {
  if (session.keyRead) session.keyRead(m, key);
}

void LibretroBackend::HoldTextScreen(Machine& m) {
  // The frontend shows the screen for the frames of the hold, while the
  // program's clock stands still as the headless one does: the session's
  // clock readings stay those of the replay tool, which holds nothing.
  ShowIfDue(m);
  for (std::int64_t held = 0; held < kLoadingScreenHoldMicros; held += kFrameMicros) EndFrame();
}

void LibretroBackend::EndFrame() {
  ++frames_;
  if (catchingUp_ && frames_ >= catchUpFrames_) catchingUp_ = false;
  if (!catchingUp_) handOff_.Yield();
}

void LibretroBackend::Show(Machine& m) {
  const bool drew = shown_.Take(m.screen);
  pacing_.Shown(clock_, m.screen.pictureVersion, drew);
  if (drew) pictureChanged_ = true;
}

void LibretroBackend::ShowIfDue(Machine& m) {
  if (pacing_.DueAtWait(clock_, m.screen.pictureVersion)) Show(m);
}

void LibretroBackend::OnPresent(Machine& m) { ShowIfDue(m); }

void LibretroBackend::OnIdle(Machine& m) {
  if (session.idleBegan) session.idleBegan(m);
  const PresentPacing::PollStep step = pacing_.AtEmptyPoll(clock_, m.screen.pictureVersion);
  if (step.present) Show(m);
  EndFrame();
  clock_ += kFrameMicros;
  idled_ = true;
  PlayPollsAt(m, clock_);
  if (step.sleep) ShowIfDue(m);
  if (session.idleEnded) session.idleEnded(clock_);
}

void LibretroBackend::OnWaitUntil(Machine& m, std::int64_t deadlineMicros) {
  ShowIfDue(m);
  while (clock_ < deadlineMicros) {
    EndFrame();
    clock_ = std::min(clock_ + kFrameMicros, deadlineMicros);
    ShowIfDue(m);
  }
}

