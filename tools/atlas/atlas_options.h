// The atlas's command line.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/command_line.h"

struct AtlasCommandLine {
  std::filesystem::path outDir;
  std::optional<std::filesystem::path> gameDir;  // nothing: the game folder beside the tools folder
  int scale = 2;                                 // each map pixel as a block of scale x scale
};

const CommandLineTable<AtlasCommandLine>& AtlasCommandLineTable();
