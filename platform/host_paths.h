// Where the program's files live on the host.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The folder that holds the running executable.
std::filesystem::path ExecutableDirectory();

// The game's data folder: `buildFolder` when the content sits there (the
// game's own folder in a build tree, the executable's by default), else the
// installed data folder (share/marrowdeep beside bin/ in an installed tree,
// as the build set it), else `buildFolder`.
std::filesystem::path FindGameDataFolder(const std::filesystem::path& buildFolder = ExecutableDirectory());

// The folder a game reads its files from: `given` (the command line's
// --data), made absolute, else FindGameDataFolder(). Nothing, with `error`
// set to the line to report, when that is not a folder.
std::optional<std::filesystem::path> ChooseGameDataFolder(const std::optional<std::filesystem::path>& given,
                                                          std::string& error);
