// Where the program's files live on the host.
#pragma once

#include <filesystem>

// The folder that holds the running executable.
std::filesystem::path ExecutableDirectory();

// The game's data folder: `buildFolder` when the content sits there (the
// game's own folder in a build tree, the executable's by default), else the
// installed data folder the build names (<prefix>/share/marrowdeep), else the
// same folder relative to the executable (an installed tree moved elsewhere
// whole), else `buildFolder`.
std::filesystem::path FindGameDataFolder(const std::filesystem::path& buildFolder = ExecutableDirectory());
