#include "tools/soak/shrink.h"

#include <algorithm>
#include <functional>

#include "tools/soak/soak_run.h"

namespace {

using Lines = std::vector<std::string>;

// Tells whether a candidate script still breaks the check, counting the runs.
struct Trial {
  std::function<bool(const Lines&)> fails;
  int runs = 0;
  int mostRuns = 0;
  bool Spent() const { return runs >= mostRuns; }
  bool Fails(const Lines& candidate) {
    ++runs;
    return fails(candidate);
  }
};

Lines Without(const Lines& lines, std::size_t begin, std::size_t end) {
  Lines rest(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(begin));
  rest.insert(rest.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
  return rest;
}

// Delta debugging proper: drops groups of lines, ever smaller, until no
// single line can go. True when it shortened the script.
bool RemoveGroups(Lines& lines, Trial& trial) {
  bool any = false;
  std::size_t parts = 2;
  while (lines.size() >= 2 && !trial.Spent()) {
    const std::size_t size = lines.size();
    parts = std::min(parts, size);
    bool removed = false;
    // Each of the `parts` groups in turn, from the end: the lines after the
    // failure go first, whole.
    for (std::size_t k = parts; k-- > 0 && !trial.Spent();) {
      Lines candidate = Without(lines, size * k / parts, size * (k + 1) / parts);
      if (trial.Fails(candidate)) {
        lines = std::move(candidate);
        parts = std::max<std::size_t>(parts - 1, 2);
        removed = any = true;
        break;
      }
    }
    if (removed) continue;
    if (parts >= size) break;  // no single line can go
    parts = std::min(parts * 2, size);
  }
  return any;
}

// Two neighbouring lines that only cancel each other (an arrow there and
// back) survive the removal of either; here they go together.
bool RemovePairs(Lines& lines, Trial& trial) {
  bool any = false;
  for (std::size_t i = 0; i + 1 < lines.size() && !trial.Spent();) {
    Lines candidate = Without(lines, i, i + 2);
    if (trial.Fails(candidate)) {
      lines = std::move(candidate);
      any = true;
    } else {
      ++i;
    }
  }
  return any;
}

}  // namespace

std::vector<std::string> ShrinkScript(const std::filesystem::path& dataDir, long long startOfDayMillis,
                                      std::vector<std::string> lines, const std::string& check, int mostRuns) {
  Trial trial{[&](const Lines& candidate) { return PlayScript(dataDir, startOfDayMillis, candidate).broken.check == check; },
              0, mostRuns};
  if (trial.Fails({})) return {};
  while (true) {
    const bool groups = RemoveGroups(lines, trial);
    const bool pairs = RemovePairs(lines, trial);
    if (!groups && !pairs) return lines;
  }
}
