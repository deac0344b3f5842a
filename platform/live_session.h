// What a backend with a real clock shares with the others: the clock it hands
// the program, and the hooks through which a recording hears of the session.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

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
