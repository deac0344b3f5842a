// Where the program's files live on the host.
#pragma once

#include <filesystem>

// The folder that holds the running executable.
std::filesystem::path ExecutableDirectory();

// The game's data folder: `buildFolder` when the content sits there (the
// game's own folder in a build tree, the executable's by default), else the
// installed data folder (share/marrowdeep beside bin/ in an installed tree,
// as the build set it), else `buildFolder`.
std::filesystem::path FindGameDataFolder(const std::filesystem::path& buildFolder = ExecutableDirectory());
