#include "platform/terminal/terminal_options.h"

std::optional<TerminalCommandLine> ParseTerminalCommandLine(const std::vector<std::string>& args, std::string& error) {
  TerminalCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const std::size_t eq = name.find('='); eq != std::string::npos && name.starts_with("--")) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    auto takeValue = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      error = "option " + name + " needs a value";
      return std::nullopt;
    };
    if (name == "--help" || name == "-h") {
      line.help = true;
    } else if (name == "--count-bytes" && !value) {
      line.countBytes = true;
    } else if (name == "--pixels") {
      const std::optional<std::string> v = takeValue();
      if (!v) return std::nullopt;
      if (*v == "sixel")
        line.pixels = PixelProtocol::Sixel;
      else if (*v == "kitty")
        line.pixels = PixelProtocol::Kitty;
      else if (*v == "off")
        line.pixels = PixelProtocol::None;
      else {
        error = "--pixels takes sixel, kitty or off, not " + *v;
        return std::nullopt;
      }
    } else if (name == "--record") {
      const std::optional<std::string> v = takeValue();
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--record needs a file name";
        return std::nullopt;
      }
      line.recordFile = *v;
    } else if (name == "--colours" || name == "--colors") {
      const std::optional<std::string> v = takeValue();
      if (!v) return std::nullopt;
      if (*v == "16")
        line.colours = ColourDepth::Colours16;
      else if (*v == "256")
        line.colours = ColourDepth::Colours256;
      else if (*v == "truecolor" || *v == "truecolour" || *v == "24bit")
        line.colours = ColourDepth::TrueColour;
      else {
        error = name + " takes 16, 256 or truecolor, not " + *v;
        return std::nullopt;
      }
    } else {
      error = "unknown option " + args[i];
      return std::nullopt;
    }
  }
  return line;
}

std::string TerminalUsageText() {
  return "Usage: marrowdeep-term [options]\n"
         "The game in a text terminal of at least 80x25 cells.\n"
         "  --pixels sixel|kitty|off   draw the pictures in the terminal's pixels (default off:\n"
         "                             coloured half-block characters)\n"
         "  --colours 16|256|truecolor the terminal's colours (default: COLORTERM, else terminfo)\n"
         "  --record FILE              write the session down as a script that\n"
         "                             marrowdeep-replay plays again exactly (FILE\n"
         "                             must not exist yet)\n"
         "  --count-bytes              write \"frame BYTES\" to standard error for every frame\n"
         "  --help                     this text\n";
}

ColourDepth ChooseColourDepth(const std::optional<std::string>& colorterm, int terminfoColours) {
  if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit")) return ColourDepth::TrueColour;
  return terminfoColours >= 256 ? ColourDepth::Colours256 : ColourDepth::Colours16;
}
