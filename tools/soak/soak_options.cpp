/*
 * Describes the soak's command line as data: each option pairs its help text with a small function
 * that parses the typed value and stores it in a SoakCommandLine. A field whose function never
 * runs keeps the default set in that struct. The numeric options share one parser, and the
 * finished table is handed out by reference.
 */
#include "tools/soak/soak_options.h"

#include <limits>
#include <string_view>

namespace {

constexpr std::string_view kCountValues = "a whole number, 0 or more";

// Stores the value only when it parses as a number from 0 up to the largest long long; otherwise
// returns false and leaves `into` as it was.
bool TakeCount(long long& into, std::string_view v) {
  const std::optional<long long> n = WholeNumber(v, 0, std::numeric_limits<long long>::max());
  if (n) into = *n;
  return n.has_value();
}

// The defaults quoted in the help are plain text, so a changed default in SoakCommandLine must be
// repeated here. Since --seed refuses negatives, a typed seed cannot be mistaken for the -1 that
// means "from the clock".
const CommandOption<SoakCommandLine> kSoakOptions[] = {
    {.name = "--keys",
     .valueName = "N",
     .values = kCountValues,
     .help = "play N random keys in all (200000 by default)",
     .take = [](SoakCommandLine& line, std::string_view v) { return TakeCount(line.totalKeys, v); }},
    {.name = "--seed",
     .valueName = "S",
     .values = kCountValues,
     .help = "fix every random choice by S (by default one from the clock); the seed is printed, so a soak can be "
             "repeated",
     .take = [](SoakCommandLine& line, std::string_view v) { return TakeCount(line.seed, v); }},
    {.name = "--run-keys",
     .valueName = "M",
     .values = kCountValues,
     .help = "start the program again after at most M keys (20000 by default)",
     .take = [](SoakCommandLine& line, std::string_view v) { return TakeCount(line.runKeys, v); }},
    {.name = "--data",
     .valueName = "DIR",
     .values = "a folder",
     .help = "the game folder to play (by default the one beside the tools folder)",
     .take = [](SoakCommandLine& line, std::string_view v) { return TakePath(line.dataDir, v); }},
};

const CommandLineTable<SoakCommandLine> kSoakCommandLine = {
    .program = "marrowdeep-soak",
    .summary =
        "Plays random keys against the headless game in runs, each run from a random time of day, half of "
        "them warped to an area's arrival view once the game is under way, and checks at every idle point "
        "what must always hold.",
    .options = kSoakOptions,
};

}  // namespace

const CommandLineTable<SoakCommandLine>& SoakCommandLineTable() { return kSoakCommandLine; }
