/*
 * Writes the built-in files into a fresh temporary folder and deletes it again. path_ is empty
 * while no folder is held, so Remove can be called at any time, twice over too.
 */
#include "programs/libretro/content_folder.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>

bool ContentFolder::Write(std::span<const EmbeddedFile> files, std::string& error) {
  Remove();
  std::error_code ec;
  // mkdtemp replaces the six X's in this string itself, so afterwards it holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "marrowdeep-libretro-XXXXXX").string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder for the game's files in " + std::filesystem::temp_directory_path(ec).string();
    return false;
  }
  path_ = pattern;
  for (const EmbeddedFile& file : files) {
    const std::filesystem::path target = path_ / std::filesystem::path(std::string(file.name));
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // A file that could not be opened fails here too.
    if (ec || !out) {
      error = "cannot write " + target.string();
      Remove();
      return false;
    }
  }
  return true;
}

void ContentFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}
