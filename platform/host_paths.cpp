#include "platform/host_paths.h"

#include <system_error>

namespace fs = std::filesystem;

#ifndef MARROWDEEP_DATA_DIR
#error "the build names the installed data folder"
#endif

namespace {

bool HoldsContent(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / "font.dat", ec) || fs::exists(folder / "tiles", ec);
}

}  // namespace

fs::path ExecutableDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

fs::path FindGameDataFolder(const fs::path& buildFolder) {
  if (HoldsContent(buildFolder)) return buildFolder;
  const fs::path installed = MARROWDEEP_DATA_DIR;
  if (HoldsContent(installed)) return installed;
  const fs::path moved = (ExecutableDirectory() / MARROWDEEP_DATA_DIR_FROM_BINDIR).lexically_normal();
  if (HoldsContent(moved)) return moved;
  return buildFolder;
}
