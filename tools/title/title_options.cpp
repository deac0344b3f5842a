/*
 * Ties the painter's one option and two positional arguments to the fields of TitleCommandLine,
 * each through a small function that copies the text into its string.
 */
#include "tools/title/title_options.h"

#include <string_view>

namespace {

const CommandOption<TitleCommandLine> kTitleOptions[] = {
    {.name = "--png",
     .valueName = "PREVIEW.png",
     .values = "a file name",
     .help = "also write the picture as a PNG in the colours the game's 6-bit palette makes of it",
     .take =
         [](TitleCommandLine& line, std::string_view v) {
           line.png = v;
           // An empty name is refused because an empty `png` already means that no preview is
           // wanted.
           return !v.empty();
         }},
};

// These functions return nothing, so unlike the option's they cannot refuse a value; a bad path
// shows up only when main opens the file.
const CommandArgument<TitleCommandLine> kTitleArguments[] = {
    {"SOURCE", "the title picture's description (content/title.txt)",
     [](TitleCommandLine& line, std::string_view v) { line.source = v; }},
    {"OUT.gif", "the GIF87a file the game shows at start-up",
     [](TitleCommandLine& line, std::string_view v) { line.gif = v; }},
};

const CommandLineTable<TitleCommandLine> kTitleCommandLine = {
    .program = "marrowdeep-title",
    .summary =
        "Draws the title picture from its source and writes it as the GIF87a file the game shows at "
        "start-up.",
    .options = kTitleOptions,
    .arguments = kTitleArguments,
};

}  // namespace

const CommandLineTable<TitleCommandLine>& TitleCommandLineTable() { return kTitleCommandLine; }
