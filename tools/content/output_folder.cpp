/*
 * Writes a file below a root folder, checking the name and the folders on the way. The text form
 * of Write passes its bytes to the other one, which does the work in a fixed order: judge the name
 * before anything is created, go down one folder at a time, then open and fill the file. Any
 * failure ends the call with a message in `error`.
 */
#include "tools/content/output_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsSafePart(std::string_view part) {
  // Refusing empty parts also refuses "/a", "a//b" and "a/".
  if (part.empty() || part == "." || part == "..") return false;
  for (char ch : part) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '-' || ch == '.';
    if (!ok) return false;
  }
  return true;
}

// Gives at least one part, even for empty text, so parts.back() in Write is valid. The parts point
// into `relative` and live no longer than its characters.
std::vector<std::string_view> PartsOf(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = relative.find('/', start);
    parts.push_back(relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

}  // namespace

bool IsSafeRelativeName(std::string_view relative) {
  for (std::string_view part : PartsOf(relative)) {
    if (!IsSafePart(part)) return false;
  }
  return true;
}

bool OutputFolder::Write(std::string_view relative, std::string_view text, std::string& error) const {
  return Write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool OutputFolder::Write(std::string_view relative, std::span<const std::uint8_t> bytes, std::string& error) const {
  const std::string shown(relative);
  if (!IsSafeRelativeName(relative)) {
    error = "refusing to write '" + shown + "': not a plain name inside the output folder";
    return false;
  }
  std::error_code ec;
  // `ec` is not read here; if the root cannot be made, a later step fails and reports it.
  fs::create_directories(root_, ec);
  const auto parts = PartsOf(relative);
  fs::path folder = root_;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    folder /= std::string(parts[i]);
    // symlink_status looks at the entry itself, where status would follow the link and show its
    // target. It is asked before create_directory, so nothing is created through a link.
    if (fs::is_symlink(fs::symlink_status(folder, ec))) {
      error = "refusing to write '" + shown + "': " + folder.string() + " is a symbolic link";
      return false;
    }
    fs::create_directory(folder, ec);
    // create_directory returns false for a folder that already exists, so what counts is whether a
    // real folder stands there now.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) {
      error = "cannot create the folder " + folder.string();
      return false;
    }
  }
  const fs::path file = folder / std::string(parts.back());
  // O_NOFOLLOW: a symbolic link planted at the file's name is refused, not followed.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + file.string() + (fs::is_symlink(fs::symlink_status(file, ec)) ? " (a symbolic link)" : "");
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than it was given, so the rest is offered again from `done`.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      error = "cannot write " + file.string();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some write errors only show when the file is closed, so success is not reported before that.
  if (::close(fd) != 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}
