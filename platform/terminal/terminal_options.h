// The terminal program's command line, and the colour depth a terminal is
// taken to have.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/cells.h"
#include "platform/terminal/pixel_picture.h"

struct TerminalCommandLine {
  bool help = false;
  PixelProtocol pixels = PixelProtocol::None;
  std::optional<ColourDepth> colours;  // nothing: from the terminal
  bool countBytes = false;
  std::optional<std::filesystem::path> recordFile;  // write the session down as a replay script
};

// Options as `--name value` or `--name=value`. Nothing, with `error` set, for
// an unknown option or a value the option does not take.
std::optional<TerminalCommandLine> ParseTerminalCommandLine(const std::vector<std::string>& args, std::string& error);
std::string TerminalUsageText();

// Truecolour when COLORTERM says so ("truecolor" or "24bit"); else what
// terminfo counts (`terminfoColours`, below 0 when unknown): 256 from 256
// colours up, 16 below.
ColourDepth ChooseColourDepth(const std::optional<std::string>& colorterm, int terminfoColours);
