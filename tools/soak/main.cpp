// marrowdeep-soak: plays the game headless with random keys, a run after run
// from many start times, restarting the program whenever it ends, and checks
// at every idle point what must always hold. A broken check prints the seed
// and the shortest script found that breaks it, ready for marrowdeep-replay.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "platform/host_paths.h"
#include "game/game.h"
#include "tools/soak/key_lines.h"
#include "tools/soak/shrink.h"
#include "tools/soak/soak_options.h"
#include "tools/soak/soak_run.h"

namespace {

constexpr long long kDayMillis = 24LL * 60 * 60 * 1000;
constexpr int kMostShrinkRuns = 3000;

// Expects a time within one day, because the hours are not wrapped. 45296780 gives 12 hours, 34
// minutes, 56 seconds and 78 hundredths, "12:34:56.78"; a last digit of milliseconds would be
// dropped.
std::string ClockText(long long millis) {
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", millis / 3600000, millis / 60000 % 60,
                millis / 1000 % 60, millis / 10 % 100);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  SoakCommandLine commandLine;
  if (const std::optional<int> stop = ReadCommandLine(SoakCommandLineTable(), argc, argv, commandLine)) return *stop;
  std::filesystem::path dataDir = commandLine.dataDir.value_or(ExecutableDirectory().parent_path() / "game");
  long long totalKeys = commandLine.totalKeys, runKeys = commandLine.runKeys, seed = commandLine.seed;
  // With a budget of zero the generator would answer "" at once, no key would be given and the
  // loop below would not get nearer to its total.
  if (runKeys < 1) runKeys = 1;
  // A negative seed asks for one taken from the clock. It is printed with the result, so that the
  // soak can be repeated.
  if (seed < 0) seed = std::chrono::system_clock::now().time_since_epoch().count() % 1000000007;
  std::error_code ec;
  dataDir = std::filesystem::absolute(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::cerr << "marrowdeep-soak: no data folder " << dataDir << "\n";
    return 2;
  }

  SoakRandom random(static_cast<std::uint64_t>(seed));
  long long keys = 0, turns = 0, runs = 0, endedByProgram = 0;
  std::set<int> areas;
  const auto start = std::chrono::steady_clock::now();
  while (keys < totalKeys) {
    // Drawn in hundredths of a second: 8640000 steps fit an int, and ClockText can print the time
    // without losing anything.
    const long long startOfDay = RandomBelow(random, static_cast<int>(kDayMillis / 10)) * 10LL;
    const long long budget = std::min(runKeys, totalKeys - keys);
    const bool warp = RandomBelow(random, 2) == 0;
    long long given = 0;
    bool warped = false;
    // The generator shares this run's counters by reference; its empty answer means the key budget
    // is used up.
    const RunOutcome run = PlayGeneratedRun(dataDir, startOfDay, [&](const Game& g) -> std::string {
      if (given >= budget) return "";
      std::string lines;
      // A warping run warps once, at its first idle point in the turn loop. The warp does not hand
      // control back, so an input line always follows it in the same answer.
      if (warp && !warped && AtTurnLoop(g)) {
        lines = RandomWarpLine(random);
        warped = true;
      }
      lines += RandomInputLine(random, g.waiting.empty() ? std::string_view() : g.waiting.back());
      // A pause is not counted as a key. The test looks at the end because a warp may stand before
      // it, and its text must match the pause RandomInputLine writes.
      if (!lines.ends_with("wait 0.01\n")) ++given;
      return lines;
    });
    ++runs;
    keys += run.keys;
    turns += run.turns;
    endedByProgram += run.endedByProgram ? 1 : 0;
    areas.insert(run.areas.begin(), run.areas.end());
    if (!run.broken.check.empty()) {
      std::printf("marrowdeep-soak: broken after %lld keys, in run %lld (seed %lld, clock %s): %s: %s\n", keys, runs,
                  seed, ClockText(startOfDay).c_str(), run.broken.check.c_str(), run.broken.detail.c_str());
      // Shrinking may replay the script thousands of times, so the finding is shown first.
      std::fflush(stdout);
      const auto shortest = ShrinkScript(dataDir, startOfDay, run.lines, run.broken.check, kMostShrinkRuns);
      // Shrinking compares only the name of the check, so the shorter script may break it with
      // other values; this replay fetches the detail that belongs to it.
      const RunOutcome shown = PlayScript(dataDir, startOfDay, shortest);
      std::printf("The shortest script found (%zu of the run's %zu lines) shows it; save it and run\n"
                  "marrowdeep-replay on it: its last state line is the broken state.\n",
                  shortest.size(), run.lines.size());
      // The clock line comes first because marrowdeep-replay takes the start time from a script's
      // first line.
      std::printf("# clock %s\n# marrowdeep-soak --seed %lld, run %lld: %s: %s\n", ClockText(startOfDay).c_str(), seed,
                  runs, shown.broken.check.c_str(), shown.broken.detail.c_str());
      for (const std::string& line : shortest) std::fputs(line.c_str(), stdout);
      std::puts("state");
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string visited;
  for (int area : areas) visited += (visited.empty() ? "" : ",") + std::to_string(area);
  std::printf("marrowdeep-soak: %lld keys, %lld turns, %lld runs (%lld ended by the program), areas %s; "
              "%.1f s, %.0f keys/s; seed %lld; every check held\n",
              keys, turns, runs, endedByProgram, visited.c_str(), seconds, static_cast<double>(keys) / seconds, seed);
  return 0;
}
