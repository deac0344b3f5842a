// The key soak's command line.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/command_line.h"

struct SoakCommandLine {
  long long totalKeys = 200000;
  long long runKeys = 20000;                     // the most keys one run plays before the next starts
  long long seed = -1;                           // below 0: from the clock
  std::optional<std::filesystem::path> dataDir;  // nothing: the game folder beside the tools folder
};

const CommandLineTable<SoakCommandLine>& SoakCommandLineTable();
