// The PC speaker's beep as sound for a frontend that takes a steady stream of
// samples: a square wave of kBeepToneHertz for kBeepToneMillis, silence
// otherwise. Everything is counted in samples from the start of the run, and
// a frame's share of them is whole: the samples of the first n frames are
// always n * rate * frame length, rounded down, so no fraction is lost or
// made up however long the run.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kSoundSampleRate = 44100;

// Samples (per channel) in the first `frames` frames of `frameMicros` each.
std::int64_t SamplesBefore(std::int64_t frames, std::int64_t frameMicros);

struct BeepTone {
  std::int64_t startSample = 0;
  std::int64_t endSample = 0;  // none sounds when it is at or before startSample
};

// A beep that starts with the samples of frame `frame`.
BeepTone BeepFromFrame(std::int64_t frame, std::int64_t frameMicros);

// Frame `frame`'s samples, left and right interleaved, into `out`.
void FrameSamples(const BeepTone& tone, std::int64_t frame, std::int64_t frameMicros, std::vector<std::int16_t>& out);
