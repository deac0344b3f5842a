/*
 * Picks the folder a game reads from: a given one is only checked to be a folder, otherwise two
 * places are probed for known content.
 */
#include "platform/host_paths.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HoldsContent(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / "font.dat", ec) || fs::exists(folder / "tiles", ec);
}

}  // namespace

fs::path ExecutableDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the working folder stands in for the executable's.
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

fs::path FindGameDataFolder(const fs::path& buildFolder) {
  // A build tree's game/ folder, or a copied game folder, holds the content
  // itself.
  if (HoldsContent(buildFolder)) return buildFolder;
  const fs::path installed = (ExecutableDirectory() / MARROWDEEP_DATA_FROM_BIN).lexically_normal();
  if (HoldsContent(installed)) return installed;
  // Neither place holds content, yet the caller still gets a path; ChooseGameDataFolder rejects it
  // only if it is not a folder.
  return buildFolder;
}

std::optional<fs::path> ChooseGameDataFolder(const std::optional<fs::path>& given, std::string& error) {
  std::error_code ec;
  const fs::path data = given ? fs::absolute(*given, ec) : FindGameDataFolder();
  if (!fs::is_directory(data, ec)) {
    error = "--data: " + data.string() + " is not a folder";
    return std::nullopt;
  }
  return data;
}
