/*
 * Describes the replay tool's command line as data: the options, the one positional argument and
 * the help text are gathered into a single table that ReplayCommandLineTable hands out. Each entry
 * carries a small function without captures that writes its value into the ReplayCommandLine being
 * filled, and an option's function also returns whether the value was acceptable. Nothing here
 * opens a script or a folder; the names are only stored for the caller.
 */
#include "tools/replay/replay_options.h"

#include <string_view>

#include "session/recording_words.h"

namespace {

// The two folder fields are optionals, so one left out on the command line stays distinguishable
// from one that was given, and the caller can apply the default the help text promises.
const CommandOption<ReplayCommandLine> kReplayOptions[] = {
    {.name = "--data",
     .valueName = "DIR",
     .values = "a folder",
     .help = "the game folder to play (by default the one beside the tools folder, else the installed one)",
     .take = [](ReplayCommandLine& line, std::string_view v) { return TakePath(line.dataDir, v); }},
    {.name = "--clock",
     .valueName = "HH:MM:SS.hh",
     .values = "a time of day HH:MM:SS.hh",
     .help = "start the virtual clock at that time of day (12:00:00.00 by default)",
     .take =
         [](ReplayCommandLine& line, std::string_view v) {
           // The parse result doubles as the flag, because startOfDay alone cannot tell a request
           // from the default: "--clock 12:00:00.00" asks for noon, which is also the starting
           // value, yet it must still win over a script's own "# clock" line.
           line.clockGiven = ParseClock(std::string(v), line.startOfDay);
           return line.clockGiven;
         }},
    {.name = "--hold-shot",
     .valueName = "FILE",
     .values = "a file name",
     .help = "write the text screen a window holds (the loading screen) as a PNG",
     .take =
         [](ReplayCommandLine& line, std::string_view v) {
           // An empty holdShot means that no picture is wanted, so an empty file name is refused
           // rather than silently switching the option off.
           line.holdShot = v;
           return !v.empty();
         }},
    {.name = "--shots",
     .valueName = "DIR",
     .values = "a folder",
     .help = "write `shot` pictures only into DIR; the current folder by default",
     .take = [](ReplayCommandLine& line, std::string_view v) { return TakePath(line.shotsDir, v); }},
};

// This function returns nothing, so it refuses no name; "-" is stored like any other text and gets
// its meaning later.
const CommandArgument<ReplayCommandLine> kReplayArguments[] = {
    {"SCRIPT",
     "a file of commands, or - for standard input; a script whose first line is \"# clock HH:MM:SS.hh\" (or .mmm) "
     "starts at that time unless --clock is given",
     [](ReplayCommandLine& line, std::string_view v) { line.scriptName = v; }},
};

// Help text only: no command is parsed from it, so a change to the driver's commands has to be
// repeated here by hand. The adjacent literals join into one string, which is why each line
// carries its own newline.
constexpr std::string_view kScriptCommands =
    "Commands, one a line (# starts a comment):\n"
    "  key NAME [N]   up down left right enter esc space backspace, one character,\n"
    "                 code:N (character code N) or scan:N (the key of scan code N)\n"
    "  keys NAME...   several keys at once, read with no empty poll between them\n"
    "  code N         the key with character code N (0..255)\n"
    "  type TEXT      each character of TEXT as a key\n"
    "  wait SECONDS   let virtual time pass with no key (at most 86400)\n"
    "  at SECONDS     this idle point ends with the clock at SECONDS after the start\n"
    "  walk COLUMN ROW   the arrow keys of the shortest way to that map cell\n"
    "  route COLUMN ROW  print those keys as a JSON line instead ({\"route\":[\"up\"]},\n"
    "                 null when no way leads there)\n"
    "  state          print one JSON line of the game's state\n"
    "  warp FILE AREA VIEWY VIEWX   load a map file of the game (maps\\town1.map) as\n"
    "                 that area and redraw\n"
    "  warp overworld VIEWY VIEWX   load the overworld and redraw\n"
    "  shot FILE      write the screen as a PNG into the shots folder\n"
    "  expect FIELD JSON                 a state field (PlayerState.Gold too) has that value\n"
    "  expect row ROW TEXT               a row of the text grid reads TEXT\n"
    "  expect pixel X Y COLOUR           a pixel has that colour index\n"
    "  expect screen FINGERPRINT         the screen's fingerprint (16 hex digits)\n"
    "  expect drawn X Y SCALE COLOUR TEXT   the bitmap font shows TEXT there\n"
    "A failed expect stops the run with status 1.\n"
    "A script may come from anyone, so it touches no file but these: shot writes\n"
    "only a new file or a plain one it replaces, below the shots folder, named\n"
    "without a leading /, without . or .. parts, through folders that exist, and\n"
    "never through a symbolic link; warp reads only the map files the game names.\n"
    "Anything else is a script error (status 2) naming its line.\n";

// Defined after the three constants it refers to, since names must be declared before use.
const CommandLineTable<ReplayCommandLine> kReplayCommandLine = {
    .program = "marrowdeep-replay",
    .summary =
        "Runs the game with no window and a virtual clock from start-up and plays a script of keys against "
        "it, printing state lines and writing screenshots.",
    .options = kReplayOptions,
    .arguments = kReplayArguments,
    .epilogue = kScriptCommands,
};

}  // namespace

// The table has internal linkage, so other files reach it through this reference, which stays
// valid for the whole program.
const CommandLineTable<ReplayCommandLine>& ReplayCommandLineTable() { return kReplayCommandLine; }
