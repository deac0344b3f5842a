// The icon painter's command line.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/command_line.h"

struct IconCommandLine {
  std::filesystem::path paletteDir;  // the content's palette sources
  std::filesystem::path source;      // the icon's text source
  std::filesystem::path outDir;      // where the SIZExSIZE/apps/marrowdeep.png files go
  // Where the window's own icon goes as raw RGBA bytes, for the window's
  // program to embed; nothing: not written.
  std::optional<std::filesystem::path> windowIcon;
};

const CommandLineTable<IconCommandLine>& IconCommandLineTable();
