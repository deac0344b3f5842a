// The resume's timings: a session as long as the whole demo brought back by
// playing its recording into a live backend, and what keeping a recording
// beside a session costs per key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "benchmarks/whole_demo_recording.h"
#include "game/game.h"
#include "platform/fatal.h"
#include "platform/live_backend.h"
#include "session/recording_lines.h"
#include "session/resume_reading.h"
#include "shell/program.h"

namespace fs = std::filesystem;

namespace {

// The data's fingerprint the recordings are made with.
constexpr const char* kData = "0000000000000000";

// The shipped content the demo is played on.
fs::path BenchData() { return GAME_DIR; }

// The whole demo, headless, without and with its recording kept.
void BM_WholeDemoKept(benchmark::State& state) {
  const bool kept = state.range(0) != 0;
  const fs::path file = fs::temp_directory_path() / ("marrowdeep-bench-kept-" + std::to_string(::getpid()));
  for (auto _ : state) {
    if (!PlayWholeDemo(BenchData(), kept ? &file : nullptr, kData)) {
      state.SkipWithError("whole_demo.script failed");
      return;
    }
  }
  if (kept) {
    // Per key: the difference of the two runs' times over this count.
    std::istringstream lines(ReadFile(file));
    int keys = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("keys ")) continue;
      keys += static_cast<int>(std::count(line.begin(), line.end(), ' '));
    }
    state.counters["keys"] = keys;
    fs::remove(file);
  }
}
BENCHMARK(BM_WholeDemoKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A live backend with nothing to serve, show or sleep on: what a resume does
// before the session goes on live is all that is timed.
class QuietLive : public LiveBackend {
 public:
  QuietLive() : LiveBackend(kFrameMicros) {}

 protected:
  void Service(Machine&) override {}
  void WaitForEvent(std::optional<std::int64_t>, bool) override {}
  void Show(Machine&) override {}
};

// Resuming a session left just before the whole demo's end: the recording
// read and checked, and played into the program up to its last empty poll.
void BM_ResumeWholeDemo(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("marrowdeep-bench-resume-" + std::to_string(::getpid()));
  if (!PlayWholeDemo(BenchData(), &file, kData)) {
    state.SkipWithError("whole_demo.script failed");
    return;
  }
  const std::string text = ReadFile(file);
  fs::remove(file);
  const std::size_t versionAt = text.find(kVersionHeader) + kVersionHeader.size();
  const std::string version = text.substr(versionAt, text.find('\n', versionAt) - versionAt);
  std::size_t polls = 0;
  for (auto _ : state) {
    std::string refusal;
    std::optional<ResumeReading> reading = ReadForResume(text, version, kData, refusal);
    if (!reading) {
      state.SkipWithError(("the recording is refused: " + refusal).c_str());
      return;
    }
    // The last keys end the demo; the session is left before them.
    reading->polls.pop_back();
    polls = reading->polls.size();
    QuietLive backend;
    auto game = std::make_unique<Game>(backend);
    game->files.currentDirectory = BenchData();
    bool resumed = false;
    backend.ResumeFrom(std::move(reading->polls), reading->startOfDayMillis, [&] {
      resumed = true;
      throw ProgramEnd{0, EndReason::ScriptEnded};
    });
    try {
      RunProgram(*game);
    } catch (const ProgramEnd&) {
    }
    if (!resumed) {
      state.SkipWithError("the resume ended before its last poll");
      return;
    }
  }
  state.counters["polls"] = static_cast<double>(polls);
  // What a kept session of the whole demo weighs (the page's storage holds it).
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ResumeWholeDemo)->Unit(benchmark::kMillisecond);

}  // namespace
