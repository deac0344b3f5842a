#include "platform/libretro/beep_tone.h"

#include "platform/backend.h"

namespace {

// Loud enough to hear over nothing, well short of clipping.
constexpr std::int16_t kAmplitude = 6000;

}  // namespace

std::int64_t SamplesBefore(std::int64_t frames, std::int64_t frameMicros) {
  return frames * frameMicros * kSoundSampleRate / 1'000'000;
}

BeepTone BeepFromFrame(std::int64_t frame, std::int64_t frameMicros) {
  const std::int64_t start = SamplesBefore(frame, frameMicros);
  return {start, start + std::int64_t{kSoundSampleRate} * kBeepToneMillis / 1000};
}

void FrameSamples(const BeepTone& tone, std::int64_t frame, std::int64_t frameMicros, std::vector<std::int16_t>& out) {
  const std::int64_t first = SamplesBefore(frame, frameMicros);
  const std::int64_t end = SamplesBefore(frame + 1, frameMicros);
  out.clear();
  for (std::int64_t s = first; s < end; ++s) {
    std::int16_t value = 0;
    if (s >= tone.startSample && s < tone.endSample) {
      // Which half period of the wave the sample falls in, counted from the
      // tone's start.
      const std::int64_t halfPeriods = (s - tone.startSample) * 2 * kBeepToneHertz / kSoundSampleRate;
      value = halfPeriods % 2 == 0 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    }
    out.push_back(value);
    out.push_back(value);
  }
}
