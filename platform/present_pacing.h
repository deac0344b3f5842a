// When a display shows the screen. The program draws a picture in many small
// calls and never says when it is finished; what it does say is where it
// waits. A turn of the loop that moves the hero redraws the view, and only the
// next turn prints the coordinates over it, so showing the screen at the first
// empty keyboard poll after a change would show a view without its digits.
//
// The rule, the same for every backend with a real display:
// - at an empty poll, the picture is shown only when it is the same as at the
//   previous empty poll (the turn that followed the change drew nothing new),
//   and the poll right after a change does not sleep, so the next turn comes
//   at once and key-to-screen stays within one refresh;
// - a wait (a rest, a pause of seconds, an explicit present) shows the picture
//   as it is: the program chose to let time pass with it on screen;
// - never twice within one display refresh; a picture that keeps changing
//   from poll to poll is still shown once a refresh has passed since it first
//   went unshown;
// - a picture is shown once: after it, nothing is shown until it changes or
//   the display loses what it showed (an expose, a resize, fullscreen);
// - an empty poll that finds the picture on display and the same as at the
//   poll before sleeps until the next event, not for a refresh: the game
//   reads time only inside its timed waits, never between two polls, and a
//   loop that animates changes the picture from poll to poll, so such a poll
//   has nothing to wait for but input. A display waiting for a key then uses
//   no processor; its own timed duties (a held pad's repeat, a message to
//   take down) are its backend's to wake for.
//
// Plain state and arithmetic on microseconds: the backend reads its clock and
// the screen's pictureVersion and does what the answers say.
#pragma once

#include <cstdint>
#include <optional>

class PresentPacing {
 public:
  explicit PresentPacing(std::int64_t refreshMicros = 1'000'000 / 60) : refreshMicros_(refreshMicros) {}

  void SetRefreshMicros(std::int64_t micros) { refreshMicros_ = micros > 0 ? micros : 1; }
  std::int64_t refreshMicros() const { return refreshMicros_; }

  // The display lost its picture: show the screen again at the next chance.
  void Invalidate() { invalid_ = true; }

  struct PollStep {
    bool present = false;  // show the screen now
    bool sleep = false;    // then give the processor away until input or `wakeAt`
    // Nothing: until input alone, once the present asked for is done.
    std::optional<std::int64_t> wakeAt;
  };
  // An empty keyboard poll with the screen at `pictureVersion`.
  PollStep AtEmptyPoll(std::int64_t now, std::uint64_t pictureVersion);

  // Inside a wait, or at an explicit present: whether to show the screen now.
  bool DueAtWait(std::int64_t now, std::uint64_t pictureVersion);

  // When, during a wait, the screen should be looked at again to show a
  // picture held back by the refresh limit; nothing when none is waiting.
  std::optional<std::int64_t> NextDue(std::uint64_t pictureVersion) const;

  // The backend showed the screen at `pictureVersion`. `drew` is false when
  // it found the picture the same as the one on display and left it there.
  void Shown(std::int64_t now, std::uint64_t pictureVersion, bool drew);

  // Whether the screen at `pictureVersion` has something the display lacks.
  bool Pending(std::uint64_t pictureVersion) const {
    return invalid_ || !shownVersion_ || *shownVersion_ != pictureVersion;
  }

 private:
  bool RefreshPassed(std::int64_t now) const { return !lastDrawAt_ || now - *lastDrawAt_ >= refreshMicros_; }
  void NotePending(std::int64_t now, std::uint64_t pictureVersion);

  std::int64_t refreshMicros_;
  bool invalid_ = true;
  std::optional<std::uint64_t> shownVersion_;
  std::optional<std::uint64_t> lastPollVersion_;
  std::optional<std::int64_t> lastDrawAt_;
  std::optional<std::int64_t> pendingSince_;  // when the unshown picture was first seen
};
