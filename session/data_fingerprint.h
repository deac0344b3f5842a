// A fingerprint of the data folder a session is played on, so that a
// recording is resumed only on the files it was played on: the same
// recording on another map or picture would go elsewhere.
#pragma once

#include <filesystem>
#include <string>

// 16 hexadecimal digits: FNV-1a over the names and bytes of every file the
// program reads at its start (the data folder's entries, a folder's plain
// files in name order). A missing or unreadable entry counts as its name
// alone, so a folder the game refuses still has one fingerprint.
std::string DataFolderFingerprint(const std::filesystem::path& folder);
