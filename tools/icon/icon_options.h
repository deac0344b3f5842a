// The icon painter's command line.
#pragma once

#include <filesystem>

#include "platform/command_line.h"

struct IconCommandLine {
  std::filesystem::path paletteDir;  // the content's palette sources
  std::filesystem::path source;      // the icon's text source
  std::filesystem::path outDir;      // where the SIZExSIZE/apps/marrowdeep.png files go
};

const CommandLineTable<IconCommandLine>& IconCommandLineTable();
