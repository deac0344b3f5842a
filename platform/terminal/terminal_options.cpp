/*
 * Turns the words given to the command-line options into fields of TerminalCommandLine, and
 * settles a colour depth from what is known of the terminal. Each option with a choice of values
 * has a converter that returns nothing for a word it does not know; the option's `take` stores a
 * known value and reports through its result whether there was one. ChooseColourDepth stands apart
 * from the table and works from its arguments alone.
 */
#include "platform/terminal/terminal_options.h"

#include <string_view>

#include "platform/game_options.h"

namespace {

// "off" gives a value that is present, PixelProtocol::None, which differs from the empty result
// for an unknown word: "off" is accepted, while "Sixel" is refused because case counts.
std::optional<PixelProtocol> PixelsValue(std::string_view v) {
  if (v == "sixel") return PixelProtocol::Sixel;
  if (v == "kitty") return PixelProtocol::Kitty;
  if (v == "off") return PixelProtocol::None;
  return std::nullopt;
}

std::optional<ColourDepth> ColoursValue(std::string_view v) {
  if (v == "16") return ColourDepth::Colours16;
  if (v == "256") return ColourDepth::Colours256;
  if (v == "truecolor" || v == "truecolour" || v == "24bit") return ColourDepth::TrueColour;
  return std::nullopt;
}

std::optional<BlockSymbols> SymbolsValue(std::string_view v) {
  if (v == "halves") return BlockSymbols::Halves;
  if (v == "quadrants") return BlockSymbols::Quadrants;
  if (v == "sextants") return BlockSymbols::Sextants;
  return std::nullopt;
}

const CommandOption<TerminalCommandLine> kTerminalOptions[] = {
    GameDataOption<TerminalCommandLine>(),
    {.name = "--colours",
     .valueName = "16|256|truecolor",
     .values = "16, 256 or truecolor",
     .help = "the terminal's colours (by default 24-bit when COLORTERM says truecolor or 24bit or terminfo gives "
             "TERM 24-bit colours, else what terminfo says of TERM)",
     .take =
         [](TerminalCommandLine& line, std::string_view v) {
           // Stored without a check because the field may itself be empty: an unknown word empties
           // it, whatever it held before, and the result is then false.
           line.colours = ColoursValue(v);
           return line.colours.has_value();
         },
     .alias = "--colors"},
    {.name = "--pixels",
     .valueName = "sixel|kitty|off",
     .values = "sixel, kitty or off",
     .help = "draw the pictures in the terminal's own pixels, as sixels or by kitty's protocol (by default off: in "
             "coloured half-block characters)",
     .take =
         [](TerminalCommandLine& line, std::string_view v) {
           const std::optional<PixelProtocol> pixels = PixelsValue(v);
           // This field has no empty state, so only a known word is written; after an unknown one
           // it keeps what it held.
           if (pixels) line.pixels = *pixels;
           return pixels.has_value();
         }},
    {.name = "--symbols",
     .valueName = "quadrants|sextants|halves",
     .values = "quadrants, sextants or halves",
     .help = "the block characters of a picture shrunk to fit a small terminal: quadrants (the default, in every "
             "font), sextants (finer, where the font has Unicode's legacy computing blocks) or half blocks",
     .take =
         [](TerminalCommandLine& line, std::string_view v) {
           const std::optional<BlockSymbols> symbols = SymbolsValue(v);
           if (symbols) line.symbols = *symbols;
           return symbols.has_value();
         }},
    GameRecordOption<TerminalCommandLine>(),
    GameFreshStartOption<TerminalCommandLine>(),
    {.name = "--count-bytes",
     .help = "write \"frame BYTES\" to standard error for every frame sent",
     .take =
         [](TerminalCommandLine& line, std::string_view) {
           line.countBytes = true;
           return true;
         }},
};

const CommandLineTable<TerminalCommandLine> kTerminalCommandLine = {
    .program = "marrowdeep-term",
    .summary = "Plays Marrowdeep in a text terminal of at least 80x24 cells.",
    .options = kTerminalOptions,
};

}  // namespace

const CommandLineTable<TerminalCommandLine>& TerminalCommandLineTable() { return kTerminalCommandLine; }

ColourDepth ChooseColourDepth(const std::optional<std::string>& colorterm, int terminfoColours, bool terminfoRgb) {
  if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit")) return ColourDepth::TrueColour;
  // The shift binds before the comparison, so the limit is 16777216. An unknown count of -1 fails
  // this test and the next and ends at Colours16, as 88 does.
  if (terminfoRgb || terminfoColours >= 1 << 24) return ColourDepth::TrueColour;
  return terminfoColours >= 256 ? ColourDepth::Colours256 : ColourDepth::Colours16;
}
