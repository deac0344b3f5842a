#include "platform/host_paths.h"

#include <system_error>

namespace fs = std::filesystem;

fs::path ExecutableDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

fs::path FindGameDataFolder() {
  const fs::path here = ExecutableDirectory();
  std::error_code ec;
  // A build tree's game/ folder, or a copied game folder, holds the content
  // beside the executable.
  if (fs::exists(here / "font.dat", ec) || fs::exists(here / "tiles", ec)) return here;
  const fs::path installed = (here / MARROWDEEP_DATA_FROM_BIN).lexically_normal();
  if (fs::exists(installed / "font.dat", ec)) return installed;
  return here;
}
