// The libretro core's timings, driven as a frontend drives it: a frame, and
// a save state of a session as long as the whole demo written and loaded
// (loading replays the session's recording to the state's frame on a fresh
// game), against the 14.3 ms of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/whole_demo_recording.h"
#include "programs/libretro/core.h"
#include "programs/libretro/save_state.h"
#include "session/data_fingerprint.h"

namespace fs = std::filesystem;

namespace {

// A frontend that takes whatever the core sends.
bool Environment(unsigned, void*) { return true; }
void Video(const void*, unsigned, unsigned, std::size_t) {}
std::size_t Audio(const std::int16_t*, std::size_t frames) { return frames; }
void Poll() {}
std::int16_t Input(unsigned, unsigned, unsigned, unsigned) { return 0; }

struct LoadedCore {
  FrontendCalls calls{Environment, Video, Audio, Poll, Input, nullptr};
  std::unique_ptr<Core> core = std::make_unique<Core>(calls);
  bool loaded = false;
  LoadedCore() {
    std::string error;
    loaded = core->Load(error);
  }
};

// A state of the whole demo left just before its last keys (which end it),
// at the first frame that has played every key of its recording.
struct WholeDemoState {
  std::vector<std::uint8_t> bytes;
  std::size_t recordingBytes = 0;
  std::int64_t frames = 0;
  std::string error;
};

WholeDemoState MakeWholeDemoState(Core& core) {
  WholeDemoState made;
  const fs::path file = fs::temp_directory_path() / ("marrowdeep-bench-libretro-" + std::to_string(::getpid()));
  if (!PlayWholeDemo(GAME_DIR, &file, DataFolderFingerprint(GAME_DIR))) {
    made.error = "whole_demo.script failed";
    return made;
  }
  std::string recording = ReadFile(file);
  fs::remove(file);
  recording.resize(recording.rfind("\nat ") + 1);
  SaveState state;
  state.recording = recording;
  made.recordingBytes = recording.size();
  made.bytes.resize(kSaveStateBytes);
  auto loads = [&](std::int64_t frames) {
    state.frames = frames;
    return WriteSaveState(state, made.bytes) && core.Restore(made.bytes);
  };
  // The frame count that loads is found by halving between one that is short
  // of the last keys and one that has played them.
  std::int64_t low = 0, high = 1024;
  while (!loads(high)) {
    low = high;
    high *= 2;
    if (high > (std::int64_t{1} << 24)) {
      made.error = "the recording does not load at any frame";
      return made;
    }
  }
  while (high - low > 1) {
    const std::int64_t middle = (low + high) / 2;
    (loads(middle) ? high : low) = middle;
  }
  loads(high);
  made.frames = high;
  return made;
}

void Counters(benchmark::State& state, const WholeDemoState& made) {
  state.counters["frames"] = static_cast<double>(made.frames);
  state.counters["recording_bytes"] = static_cast<double>(made.recordingBytes);
}

void BM_LibretroUnserializeWholeDemo(benchmark::State& state) {
  LoadedCore loaded;
  const WholeDemoState made = MakeWholeDemoState(*loaded.core);
  if (!made.error.empty()) {
    state.SkipWithError(made.error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!loaded.core->Restore(made.bytes)) state.SkipWithError("the state did not load");
  }
  Counters(state, made);
}
BENCHMARK(BM_LibretroUnserializeWholeDemo)->Unit(benchmark::kMillisecond);

void BM_LibretroSerializeWholeDemo(benchmark::State& state) {
  LoadedCore loaded;
  const WholeDemoState made = MakeWholeDemoState(*loaded.core);
  if (!made.error.empty()) {
    state.SkipWithError(made.error.c_str());
    return;
  }
  std::vector<std::uint8_t> out(kSaveStateBytes);
  for (auto _ : state) {
    if (!loaded.core->Save(out)) state.SkipWithError("the state was not written");
    benchmark::DoNotOptimize(out.data());
  }
  Counters(state, made);
}
BENCHMARK(BM_LibretroSerializeWholeDemo)->Unit(benchmark::kMicrosecond);

// A frame of a game that waits for a key: the hand-off to the game's stack
// and back, and the frame's sound.
void BM_LibretroIdleFrame(benchmark::State& state) {
  LoadedCore loaded;
  for (int i = 0; i < 200; ++i) loaded.core->RunFrame();  // past the loading screen
  for (auto _ : state) loaded.core->RunFrame();
}
BENCHMARK(BM_LibretroIdleFrame)->Unit(benchmark::kMicrosecond);

// The first frames of a run, from the loading screen through start-up to
// the title picture, each a new picture or a frame of a wait.
void BM_LibretroStartFrames(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    LoadedCore loaded;
    state.ResumeTiming();
    for (int i = 0; i < 100; ++i) loaded.core->RunFrame();
  }
  state.counters["frames"] = 100;
}
BENCHMARK(BM_LibretroStartFrames)->Unit(benchmark::kMillisecond);

}  // namespace
