// Shortening the script of a failed soak run to the fewest lines that still
// break the same check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Delta debugging over whole lines: drops ever smaller groups of lines, and
// then neighbouring pairs, while the same check still fails, until neither a
// line nor a pair can go. Gives up refining after `mostRuns` runs of the
// program, keeping the shortest script found.
std::vector<std::string> ShrinkScript(const std::filesystem::path& dataDir, long long startOfDayMillis,
                                      std::vector<std::string> lines, const std::string& check, int mostRuns);
