/*
 * Keeps the state of one outstanding question, moved along by the caller's clock: asked, then
 * answered or, past its deadline, silent.
 */
#include "platform/terminal/answer_pacing.h"

void Asked(AnswerPacing& pacing, std::int64_t now, std::size_t frameBytes) {
  pacing.awaiting = true;
  // A 50,000-byte frame adds 5 seconds to the wait.
  const std::int64_t linkMicros =
      pacing.answeredOnce ? static_cast<std::int64_t>(frameBytes) * 1'000'000 / kSlowestLinkBytesPerSecond : 0;
  pacing.deadline = now + kAnswerWaitMicros + linkMicros;
}

void Answered(AnswerPacing& pacing) {
  pacing.awaiting = false;
  pacing.silent = false;
  pacing.answeredOnce = true;
}

void CheckAnswerDeadline(AnswerPacing& pacing, std::int64_t now) {
  if (pacing.awaiting && now >= pacing.deadline) {
    pacing.awaiting = false;
    pacing.silent = true;
  }
}
