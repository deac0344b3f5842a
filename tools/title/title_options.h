// The title painter's command line.
#pragma once

#include <string>

#include "platform/command_line.h"

struct TitleCommandLine {
  std::string source;  // the picture's description
  std::string gif;     // the GIF87a file the game shows
  std::string png;     // a preview in the game's colours; empty: none
};

const CommandLineTable<TitleCommandLine>& TitleCommandLineTable();
