// Where the program's files live on the host.
#pragma once

#include <filesystem>

// The folder that holds the running executable.
std::filesystem::path ExecutableDirectory();

// The game's data folder: the executable's own folder when the content sits
// beside it (a build tree's game/ folder), else the installed data folder
// (share/marrowdeep beside bin/ in an installed tree, as the build set it).
std::filesystem::path FindGameDataFolder();
