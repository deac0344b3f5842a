#include "programs/state_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error) {
  // mkstemp makes the file new (O_EXCL) with mode 0600, so nothing is ever
  // opened through a link.
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot write in " + file.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // On the disk before its name is: a crash then leaves the old file or
  // this whole one.
  const bool whole = written == text.size() && ::fsync(fd) == 0;
  const int why = errno;
  ::close(fd);
  if (!whole || ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + std::strerror(whole ? errno : why);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

StateFileRead ReadStateFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  // O_NONBLOCK: a pipe put at the name must not hold the game up.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return StateFileRead::Missing;
    error = errno == ELOOP ? "it is a link" : std::string("it cannot be opened: ") + std::strerror(errno);
    return StateFileRead::Refused;
  }
  struct stat info {};
  StateFileRead result = StateFileRead::Read;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "it is no plain file";
    result = StateFileRead::Refused;
  } else if (info.st_size > kMostStateFileBytes) {
    error = "it is larger than any session";
    result = StateFileRead::Refused;
  } else {
    text.clear();
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    if (got < 0) {
      error = std::string("it cannot be read: ") + std::strerror(errno);
      result = StateFileRead::Refused;
    }
  }
  ::close(fd);
  return result;
}
