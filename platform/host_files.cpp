#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int d) : fd(d) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
};

}  // namespace

HostRead ReadHostFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  // Not blocking, so that opening a pipe does not wait for a writer; it is
  // refused below like every file that is not a plain one.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) return HostRead::Unusable;
  struct stat status {};
  if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return HostRead::Unusable;
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit) return HostRead::TooLarge;
  // One byte more than the size, to see whether the file grew since.
  bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (total > limit) return HostRead::TooLarge;
      bytes.resize(std::min(limit + 1, 2 * total));
    }
    const ssize_t got = ::read(file.fd, bytes.data() + total, bytes.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return HostRead::Unusable;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  bytes.resize(total);
  return HostRead::Read;
}

bool CreateEmptyFileIfAbsent(const std::filesystem::path& path) {
  const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  return file.fd >= 0 || errno == EEXIST;
}
