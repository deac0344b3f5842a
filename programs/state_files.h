// Files of the player's state folder that are written whole: a save slot,
// and the kept session when a slot replaces it. They hold the hero's name,
// and the folder is the player's own, so they are made for the player alone
// and neither written nor read through a link.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes `text` as `file`, readable and writable by the player alone (0600):
// into a new file beside it first, then renamed over whatever was at the
// name, so that a crash leaves the old file or the new one, never a part, and
// a link at the name is replaced, never followed. False, with `error` set,
// when it could not be done; the old file is then untouched.
bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error);

enum class StateFileRead { Read, Missing, Refused };

// Reads `file` into `text`: Missing when nothing is at the name, Refused
// (with `error` set) for a link, anything but a plain file, a file larger
// than kMostStateFileBytes or one that cannot be read.
StateFileRead ReadStateFile(const std::filesystem::path& file, std::string& text, std::string& error);

// Far beyond any session: the whole demo's recording is a few kilobytes.
inline constexpr long long kMostStateFileBytes = 64LL << 20;
