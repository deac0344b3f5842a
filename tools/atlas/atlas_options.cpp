/*
 * Lays out the atlas tool's command line as constant data. The option and argument rows each carry
 * a small function that stores one value into an AtlasCommandLine, and the table at the end joins
 * them with the program name and summary. The tool's main passes that table to ReadCommandLine to
 * get the struct filled.
 */
#include "tools/atlas/atlas_options.h"

#include <string_view>

namespace {

const CommandOption<AtlasCommandLine> kAtlasOptions[] = {
    {.name = "--data",
     .valueName = "GAMEDIR",
     .values = "a folder",
     .help = "the game folder to draw (by default the one beside the tools folder)",
     .take = [](AtlasCommandLine& line, std::string_view v) { return TakePath(line.gameDir, v); }},
    {.name = "--scale",
     .valueName = "N",
     .values = "a whole number from 1 to 4",
     .help = "draw each map's pixels N times as large (2 by default)",
     .take =
         [](AtlasCommandLine& line, std::string_view v) {
           // A refused value leaves scale as it was, and the false return reports the refusal. The
           // narrowing to int relies on the bounds 1 and 4 given here.
           const std::optional<long long> n = WholeNumber(v, 1, 4);
           if (n) line.scale = static_cast<int>(*n);
           return n.has_value();
         }},
};

const CommandArgument<AtlasCommandLine> kAtlasArguments[] = {
    {"OUTDIR", "the folder the pictures are written into (made when missing)",
     [](AtlasCommandLine& line, std::string_view v) { line.outDir = v; }},
};

const CommandLineTable<AtlasCommandLine> kAtlasCommandLine = {
    .program = "marrowdeep-atlas",
    .summary =
        "Draws every shipped map whole with its entries, step triggers and talk positions marked, a contact "
        "sheet of all the images and a font sheet, and prints the placement rules each map breaks.",
    .options = kAtlasOptions,
    .arguments = kAtlasArguments,
};

}  // namespace

const CommandLineTable<AtlasCommandLine>& AtlasCommandLineTable() { return kAtlasCommandLine; }
