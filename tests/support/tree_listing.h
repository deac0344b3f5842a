// What a folder holds all the way down, as text, so that a run can be shown
// to have left a tree alone: two listings differ when anything in it was
// made, removed, replaced, renamed or written. Header-only, since the fuzz
// harnesses use it too (their builds have no test libraries).
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// One line an entry, sorted: its path from `folder` and its kind; for a file
// its inode, size, modification time and a hash of its bytes, for a link its
// target. Links are listed, never followed. The folder `leaveOut` (a path
// from `folder`, when given) is listed but not what is in it.
inline std::string TreeListing(const std::filesystem::path& folder, const std::filesystem::path& leaveOut = {}) {
  namespace fs = std::filesystem;
  std::vector<std::string> lines;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(folder);
    std::string line = relative.string();
    struct stat status {};
    if (::lstat(it->path().c_str(), &status) != 0) {
      line += " vanished";
    } else if (S_ISDIR(status.st_mode)) {
      line += " folder";
      if (!leaveOut.empty() && relative == leaveOut) it.disable_recursion_pending();
    } else if (S_ISLNK(status.st_mode)) {
      std::error_code unreadable;
      line += " link to " + fs::read_symlink(it->path(), unreadable).string();
    } else if (S_ISREG(status.st_mode)) {
      std::ifstream in(it->path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      line += " file " + std::to_string(status.st_ino) + " " + std::to_string(status.st_size) + " " +
              std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " +
              std::to_string(std::hash<std::string>{}(bytes));
    } else {
      line += " other " + std::to_string(status.st_mode);
    }
    lines.push_back(line);
  }
  if (ec) lines.push_back("cannot be listed: " + ec.message());
  std::sort(lines.begin(), lines.end());
  std::string listing;
  for (const std::string& line : lines) listing += line + "\n";
  return listing;
}
