// Whether a folder can be the game's data folder, told before any window or
// terminal is taken, so that a wrong folder stops the program as a wrong
// option does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Why `folder` cannot be the data folder, as a line that names it: it is no
// folder ("/tmp/x is not a folder"), or it holds none of the game's files
// and folders ("/tmp/x is no game folder: it has none of font.dat, ...").
// Nothing for a folder that holds any of them: one that lacks a file, or
// holds a broken one, still starts, and the game reports that file on its
// screen. Names are matched as the game's file services match them, without
// regard to letter case.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);
