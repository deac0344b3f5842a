// The terminal program's command line, and the colour depth a terminal is
// taken to have.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/terminal/block_symbols.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/pixel_picture.h"

struct TerminalCommandLine {
  // The game's data folder, instead of the one the program finds itself.
  std::optional<std::filesystem::path> dataFolder;
  PixelProtocol pixels = PixelProtocol::None;
  std::optional<ColourDepth> colours;  // nothing: from the terminal
  BlockSymbols symbols = BlockSymbols::Quadrants;
  bool countBytes = false;
  std::optional<std::filesystem::path> recordFile;  // write the session down as a replay script
  bool freshStart = false;  // --new: no resume
};

// The terminal program's options, for ReadCommandLine.
const CommandLineTable<TerminalCommandLine>& TerminalCommandLineTable();

// Truecolour when COLORTERM says so ("truecolor" or "24bit") or terminfo
// does (the `RGB` capability, or 2^24 colours or more); else what terminfo
// counts (`terminfoColours`, below 0 when unknown): 256 from 256 colours up,
// 16 below.
ColourDepth ChooseColourDepth(const std::optional<std::string>& colorterm, int terminfoColours,
                              bool terminfoRgb = false);
