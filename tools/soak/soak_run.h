// One run of the program under the soak: from start-up until the program ends
// or its input runs out, fed through the replay tool's driver, with every
// invariant checked at every idle point.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/soak/invariants.h"

struct Game;

struct RunOutcome {
  BrokenCheck broken;         // check empty when every check held
  bool endedByProgram = false;  // it closed (or stopped) before its input ran out
  long keys = 0;              // key and code lines read
  long turns = 0;             // idle points at the turn loop, one between every two turns
  std::set<int> areas;        // every area the hero stood in
  std::vector<std::string> lines;  // the script lines the run was given, in order
};

// Plays a run whose input is made as it goes: `more` is asked at every idle
// point for the lines to read there (one that hands control back, maybe after
// a warp), and returns "" once the run's input is spent.
RunOutcome PlayGeneratedRun(const std::filesystem::path& dataDir, long long startOfDayMillis,
                            const std::function<std::string(const Game&)>& more);

// Plays a whole script given at once, exactly as the replay tool would.
RunOutcome PlayScript(const std::filesystem::path& dataDir, long long startOfDayMillis,
                      const std::vector<std::string>& lines);
