#include "platform/present_pacing.h"

void PresentPacing::NotePending(std::int64_t now, std::uint64_t pictureVersion) {
  if (Pending(pictureVersion) && !pendingSince_) pendingSince_ = now;
}

PresentPacing::PollStep PresentPacing::AtEmptyPoll(std::int64_t now, std::uint64_t pictureVersion) {
  const bool settled = lastPollVersion_ == pictureVersion;
  lastPollVersion_ = pictureVersion;
  if (!Pending(pictureVersion)) {
    pendingSince_.reset();
    // A picture shown by a wait since the last poll may belong to a loop
    // that goes on by itself: look again after a refresh.
    if (!settled) return {false, true, now + refreshMicros_};
    return {false, true, std::nullopt};
  }
  NotePending(now, pictureVersion);
  if (!settled) {
    // The turn that made the change may not have finished the picture: come
    // straight back for the next poll, unless the picture has gone unshown for
    // a whole refresh already.
    const bool overdue = now - *pendingSince_ >= refreshMicros_;
    return {overdue && RefreshPassed(now), false, now};
  }
  if (RefreshPassed(now)) return {true, true, std::nullopt};
  return {false, true, *lastDrawAt_ + refreshMicros_};
}

bool PresentPacing::DueAtWait(std::int64_t now, std::uint64_t pictureVersion) {
  if (!Pending(pictureVersion)) return false;
  NotePending(now, pictureVersion);
  return RefreshPassed(now);
}

std::optional<std::int64_t> PresentPacing::NextDue(std::uint64_t pictureVersion) const {
  if (!Pending(pictureVersion)) return std::nullopt;
  return lastDrawAt_ ? *lastDrawAt_ + refreshMicros_ : 0;
}

void PresentPacing::Shown(std::int64_t now, std::uint64_t pictureVersion, bool drew) {
  shownVersion_ = pictureVersion;
  invalid_ = false;
  pendingSince_.reset();
  if (drew) lastDrawAt_ = now;
}
