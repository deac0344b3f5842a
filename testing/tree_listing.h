// What a folder holds all the way down, as text, so that a run can be shown
// to have left a tree alone: two listings differ when anything in it was
// made, removed, replaced, renamed or written. Header-only, since the fuzz
// harnesses use it too (their builds have no test libraries); written on the
// POSIX calls, since the recording harness lists a tree twice per input.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tree_listing {

inline std::string FileBytes(int folder, const char* name) {
  std::string bytes;
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "unreadable";
  std::array<char, 4096> buffer{};
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) bytes.append(buffer.data(), got);
  ::close(fd);
  return bytes;
}

// Adds the lines of the folder `fd` (which it closes), its entries named
// below `prefix`.
inline void ListFolder(int fd, const std::string& prefix, const std::string& leaveOut,
                       std::vector<std::string>& lines) {
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    ::close(fd);
    lines.push_back(prefix + " cannot be listed");
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = prefix.empty() ? name : prefix + "/" + name;
    std::string line = path;
    struct stat status {};
    if (::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      line += " vanished";
    } else if (S_ISDIR(status.st_mode)) {
      line += " folder";
      if (path != leaveOut) {
        const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
          ListFolder(sub, path, leaveOut, lines);
        } else {
          line += " that cannot be opened";
        }
      }
    } else if (S_ISLNK(status.st_mode)) {
      std::array<char, 4096> target{};
      const ssize_t length = ::readlinkat(fd, name.c_str(), target.data(), target.size());
      line += " link to " + std::string(target.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
    } else if (S_ISREG(status.st_mode)) {
      line += " file " + std::to_string(status.st_ino) + " " + std::to_string(status.st_size) + " " +
              std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " +
              std::to_string(std::hash<std::string>{}(FileBytes(fd, name.c_str())));
    } else {
      line += " other " + std::to_string(status.st_mode);
    }
    lines.push_back(line);
  }
  ::closedir(folder);
}

}  // namespace tree_listing

// One line an entry, sorted: its path from `folder` and its kind; for a file
// its inode, size, modification time and a hash of its bytes, for a link its
// target. Links are listed, never followed. The folder `leaveOut` (a path
// from `folder`, when given) is listed but not what is in it.
inline std::string TreeListing(const std::filesystem::path& folder, const std::filesystem::path& leaveOut = {}) {
  std::vector<std::string> lines;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot be listed\n";
  tree_listing::ListFolder(fd, "", leaveOut.string(), lines);
  std::sort(lines.begin(), lines.end());
  std::string listing;
  for (const std::string& line : lines) listing += line + "\n";
  return listing;
}
