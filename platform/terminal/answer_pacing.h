// Frames paced by the far end. After each frame the backend asks the
// terminal for its status (ESC [ 5 n), and a terminal answers only once it
// has read everything sent before the question: the answer says the frame
// is drawn, however many buffers (sshd's, a relay's, the network's) lie
// between. The next frame waits for it; the game goes on meanwhile, so the
// frame that goes out then shows the picture as it is by then, and the
// terminal stays at most about one frame behind the game.
//
// A terminal that does not answer in time is taken to answer never: frames
// then go out as fast as the terminal's descriptor takes them, as they do
// without the question, until an answer comes after all. The question goes
// out first before any frame, so a terminal that never answers is known
// within kAnswerWaitMicros; once one has answered, the time allowed grows
// with the frame, so that a slow link is not taken for silence.
//
// Plain state and arithmetic on microseconds, as the present pacing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// An answer is awaited this long, and, from a terminal that has answered
// before, longer for a large frame: the time the frame takes at the slowest
// link waited for (half of 20 KB/s).
inline constexpr std::int64_t kAnswerWaitMicros = 1'000'000;
inline constexpr std::int64_t kSlowestLinkBytesPerSecond = 10'000;

struct AnswerPacing {
  bool awaiting = false;     // a question is out, its answer not back
  std::int64_t deadline = 0;  // until when it is awaited
  bool silent = false;       // an answer did not come in time
  bool answeredOnce = false;  // the terminal answers such questions
};

// Whether a frame should go out with the question after it.
inline bool AskAfterFrame(const AnswerPacing& pacing) { return !pacing.silent; }

// The question went out at `now` after a frame of `frameBytes` (0: before
// any frame).
void Asked(AnswerPacing& pacing, std::int64_t now, std::size_t frameBytes);

// An answer came: the frame before it is drawn, and the terminal answers.
void Answered(AnswerPacing& pacing);

// The time is `now`: an answer awaited past its deadline makes the terminal
// silent.
void CheckAnswerDeadline(AnswerPacing& pacing, std::int64_t now);

// Whether the next frame may go out.
inline bool FrameAnswered(const AnswerPacing& pacing) { return !pacing.awaiting; }

// When the wait for an answer runs out; nothing when none is awaited.
inline std::optional<std::int64_t> AnswerDeadline(const AnswerPacing& pacing) {
  return pacing.awaiting ? std::optional<std::int64_t>(pacing.deadline) : std::nullopt;
}
