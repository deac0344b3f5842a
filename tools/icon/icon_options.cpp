/*
 * Describes the icon painter's command line as constant tables. main hands the finished table to
 * ReadCommandLine, and the small functions in it put the words given into IconCommandLine, from
 * which main takes its paths. They get that line as a parameter, so the tables keep nothing of a
 * run.
 */
#include "tools/icon/icon_options.h"

#include <string_view>

namespace {

// Only --palette is marked required; without --window-icon its field stays empty and main skips
// the raw file.
const CommandOption<IconCommandLine> kIconOptions[] = {
    {.name = "--palette",
     .valueName = "PALETTE_DIR",
     .values = "a folder",
     .help = "the folder of the game's palette sources (content/palette)",
     .take = [](IconCommandLine& line, std::string_view v) { return TakePath(line.paletteDir, v); },
     .required = true},
    {.name = "--window-icon",
     .valueName = "FILE",
     .values = "a file",
     .help = "also writes the icon the window shows (the largest grid, pixel for pixel) as raw RGBA bytes, row "
             "by row, to FILE",
     .take = [](IconCommandLine& line, std::string_view v) { return TakePath(line.windowIcon, v); }},
};

const CommandArgument<IconCommandLine> kIconArguments[] = {
    {"SOURCE", "the icon's source: a legend and grids under `icon SIZE` lines",
     [](IconCommandLine& line, std::string_view v) { line.source = v; }},
    {"OUT_DIR", "the folder that gets SIZExSIZE/apps/marrowdeep.png for every size",
     [](IconCommandLine& line, std::string_view v) { line.outDir = v; }},
};

const CommandLineTable<IconCommandLine> kIconCommandLine = {
    .program = "marrowdeep-icon",
    .summary =
        "Draws the game's desktop icon from its text source in the game's own palette, at every size the "
        "desktop's icon theme asks for.",
    .options = kIconOptions,
    .arguments = kIconArguments,
};

}  // namespace

// The table lives as long as the program, so callers may keep the reference.
const CommandLineTable<IconCommandLine>& IconCommandLineTable() { return kIconCommandLine; }
