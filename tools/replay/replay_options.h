// The replay tool's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/headless/headless_backend.h"

struct ReplayCommandLine {
  std::optional<std::filesystem::path>
      dataDir;  // nothing: the game folder beside the tools folder, else the installed one
  long long startOfDay = kNoonMillis;  // the virtual clock's start, in milliseconds after midnight
  bool clockGiven = false;
  std::string holdShot;  // where the held loading screen goes; empty: nowhere
  std::optional<std::filesystem::path> shotsDir;
  std::string scriptName;  // a file, or "-" for standard input
};

const CommandLineTable<ReplayCommandLine>& ReplayCommandLineTable();
