#include "tools/replay/shots_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A folder held open only to walk from; reading it is never needed.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The folder a walk has reached below the shots folder; each one is closed
// once the next is open.
class WalkedFolder {
 public:
  WalkedFolder() = default;
  ~WalkedFolder() { Reset(-1); }
  WalkedFolder(const WalkedFolder&) = delete;
  WalkedFolder& operator=(const WalkedFolder&) = delete;
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// The parts of a relative name, or why the name cannot be one inside the folder.
std::string SplitName(std::string_view name, std::vector<std::string>& parts) {
  if (name.find('\0') != std::string_view::npos) return "a shot's name must not hold a NUL";
  if (name.starts_with('/')) return "a shot goes into the shots folder, so its name must not start with /";
  std::size_t at = 0;
  while (true) {
    const std::size_t slash = name.find('/', at);
    const std::string_view part = name.substr(at, slash - at);  // to the end when no slash follows
    // ".." that would stay inside is refused as well: a name that climbs is
    // never what a screenshot needs, and one rule is easier to trust.
    if (part.empty() || part == "." || part == "..") {
      return "a shot's name must not have an empty, \".\" or \"..\" part";
    }
    parts.emplace_back(part);
    if (slash == std::string_view::npos) return "";
    at = slash + 1;
  }
}

// Why `part` of the folder `at` could not be opened as a folder.
std::string NoFolder(int at, const std::string& part) {
  const int why = errno;
  struct stat status {};
  if (::fstatat(at, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(status.st_mode)) return "a shot is never written through a symbolic link: " + part;
    if (!S_ISDIR(status.st_mode)) return part + " is no folder";
  } else if (errno == ENOENT) {
    return "no folder " + part + " in the shots folder";
  }
  return "cannot open the folder " + part + ": " + std::strerror(why);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    if (wrote == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

std::optional<ShotsFolder> ShotsFolder::Open(const std::filesystem::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), kFolderFlags);
  if (fd < 0) {
    error = "no shots folder " + folder.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return ShotsFolder(fd);
}

ShotsFolder::ShotsFolder(ShotsFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ShotsFolder& ShotsFolder::operator=(ShotsFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ShotsFolder::~ShotsFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ShotsFolder::Write(std::string_view name, const std::function<std::string()>& make) const {
  std::vector<std::string> parts;
  if (std::string why = SplitName(name, parts); !why.empty()) return why;

  // Down the folders on the way, each opened from the one before without
  // following a link, so the walk cannot leave the shots folder.
  WalkedFolder walked;
  int at = fd_;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int next = ::openat(at, parts[i].c_str(), kFolderFlags | O_NOFOLLOW);
    if (next < 0) return NoFolder(at, parts[i]);
    walked.Reset(next);
    at = next;
  }

  const std::string& file = parts.back();
  struct stat status {};
  if (::fstatat(at, file.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(status.st_mode)) return "a shot is never written through a symbolic link: " + file;
    if (!S_ISREG(status.st_mode)) return "a shot replaces only a plain file: " + file;
  } else if (errno != ENOENT) {
    return "cannot write " + std::string(name) + ": " + std::strerror(errno);
  }

  const std::string bytes = make();
  if (bytes.empty()) return "the picture cannot be made (out of memory)";

  // A name of our own beside the file; one left by a run that died is
  // passed over, never opened (O_EXCL).
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = ".shot-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    fd = ::openat(at, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return "cannot write " + std::string(name) + ": " + std::strerror(errno);
  const bool written = WriteAll(fd, bytes);
  int why = errno;
  const bool closed = ::close(fd) == 0;
  if (written && !closed) why = errno;
  if (!written || !closed) {
    ::unlinkat(at, temporary.c_str(), 0);
    return "cannot write " + std::string(name) + ": " + std::strerror(why);
  }
  // The rename replaces the name itself: should a link or a folder have taken
  // its place since the check above, the link is replaced, not followed, and
  // a folder is not replaced at all.
  if (::renameat(at, temporary.c_str(), at, file.c_str()) != 0) {
    why = errno;
    ::unlinkat(at, temporary.c_str(), 0);
    return "cannot write " + std::string(name) + ": " + std::strerror(why);
  }
  return "";
}
