#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// A path that names nothing: no entry, or a component that is no folder.
HostRead FailedLookup() { return errno == ENOENT || errno == ENOTDIR ? HostRead::Missing : HostRead::Refused; }

}  // namespace

HostRead KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return HostRead::Read;
  return S_ISDIR(mode) ? HostRead::Folder : HostRead::NotPlain;
}

HostRead ReadHostFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FailedLookup();
  if (const HostRead kind = KindOfMode(status.st_mode); kind != HostRead::Read) return kind;
  // Not blocking, so that a pipe put in the file's place since the check
  // does not wait for a writer; it is refused below.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) return FailedLookup();
  if (::fstat(file.fd, &status) != 0) return HostRead::Refused;
  if (const HostRead kind = KindOfMode(status.st_mode); kind != HostRead::Read) return kind;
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
    if (got < 0) return HostRead::Refused;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  bytes.resize(total);
  return HostRead::Read;
}

std::string HostReadReason(HostRead result, int error, std::size_t limit) {
  switch (result) {
    case HostRead::Read: return {};
    case HostRead::Missing: return std::strerror(error != 0 ? error : ENOENT);
    case HostRead::TooLarge: return "Larger than any such file can be (" + std::to_string(limit) + " bytes at most)";
    case HostRead::Folder: return "Is a directory";
    case HostRead::NotPlain: return "Not a plain file";
    case HostRead::Refused: return std::strerror(error != 0 ? error : EACCES);
  }
  return {};
}

bool CreateEmptyFileIfAbsent(const std::filesystem::path& path) {
  const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  return file.fd >= 0 || errno == EEXIST;
}
