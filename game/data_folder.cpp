/*
 * Tries the names of kDataFolderEntries in a folder and stops at the first that fits, collecting
 * the others for the message given when none does.
 */
#include "game/data_folder.h"

#include <algorithm>
#include <system_error>

#include "game/data_files.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// An entry as a player sees it on the host: "images/logo.gif", "tiles/".
std::string HostName(const DataFolderEntry& entry) {
  std::string name(entry.name);
  std::replace(name.begin(), name.end(), '\\', '/');
  return entry.folder ? name + "/" : name;
}

}  // namespace

std::optional<std::string> DataFolderProblem(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
  std::string names;
  for (const DataFolderEntry& entry : kDataFolderEntries) {
    const fs::path found = FindGameFile(folder, entry.name);
    // The kind must match too: a plain file named tiles does not count as the tiles folder.
    if (!found.empty() && fs::is_directory(found, ec) == entry.folder) return std::nullopt;
    names += (names.empty() ? "" : ", ") + HostName(entry);
  }
  return folder.string() + " is no game folder: it has none of " + names;
}
