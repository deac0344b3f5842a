#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/host_files.h"

namespace fs = std::filesystem;

namespace {

// The carriage return is included so that values from a file with CRLF line ends do not keep one
// at their end.
constexpr std::string_view kBlanks = " \t\r";

constexpr std::string_view kHeading =
    "# Marrowdeep settings: one `key = value` per line, `#` starts a comment.\n"
    "# The README lists the keys and their values.\n";

// The kernel's own bound on the links it follows in one path.
constexpr int kMostLinks = 40;

std::string_view Trim(std::string_view s) {
  const std::size_t start = s.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return s.substr(start, s.find_last_not_of(kBlanks) - start + 1);
}

// The line without its comment.
std::string_view Uncommented(std::string_view line) { return line.substr(0, line.find('#')); }

// The key a line sets, or nothing for a comment, blank or broken line.
std::optional<std::string_view> KeyOf(std::string_view line) {
  // The comment is cut before the search for '=', so "# scaling = sharp" sets no key.
  const std::string_view content = Uncommented(line);
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(content.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return key;
}

// The text's lines without their `\n` (a CR stays in its line), each a view
// into the text, so that its place in the text is known.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Where a `key = value` line's value stands: its first byte and its length.
// An empty value has length 0 and stands right after the `=`.
struct ValuePlace {
  std::size_t at = 0;
  std::size_t length = 0;
};

ValuePlace ValueOf(std::string_view text, std::string_view line) {
  const std::size_t lineStart = static_cast<std::size_t>(line.data() - text.data());
  const std::string_view content = Uncommented(line);
  const std::size_t afterEquals = content.find('=') + 1;
  const std::string_view value = Trim(content.substr(afterEquals));
  if (value.empty()) return {lineStart + afterEquals, 0};
  return {lineStart + static_cast<std::size_t>(value.data() - line.data()), value.size()};
}

// The line end a file uses, as its first line ends.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t end = text.find('\n');
  return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

// Has to be called right after the failure, before another library call can change errno.
std::string Reason() { return std::strerror(errno); }

// The file a write replaces: `file` itself or, when it is a symbolic link,
// the file its links lead to (which may not be there yet).
std::optional<fs::path> FileBehindLinks(const fs::path& file) {
  fs::path at = file;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
    std::error_code ec;
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) {
      errno = ec.value();
      return std::nullopt;
    }
    at = at.parent_path() / target;  // an absolute target replaces the whole path
  }
  errno = ELOOP;
  return std::nullopt;
}

// Writes all of `text` to a new file at `path` with the given permission bits
// (none given: the usual ones, as the umask leaves them). False, with errno
// set, when that fails; what was made is then removed.
bool WriteNewFile(const fs::path& path, std::string_view text, std::optional<mode_t> mode) {
  ::unlink(path.c_str());  // a temporary file a crashed run of the same process number left
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = !mode || ::fchmod(fd, *mode) == 0;
  while (written && !text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      written = false;
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  int why = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    why = errno;
  }
  if (!written) {
    ::unlink(path.c_str());
    errno = why;
  }
  return written;
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  int number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    const std::string_view content = Trim(Uncommented(line));
    if (content.empty()) continue;
    const std::size_t equals = content.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view{} : Trim(content.substr(0, equals));
    if (key.empty()) {
      parsed.problems.push_back({number, "\"" + std::string(content) + "\" is not a `key = value` line"});
      continue;
    }
    parsed.entries.push_back({std::string(key), std::string(Trim(content.substr(equals + 1))), number});
  }
  return parsed;
}

std::string WithSetting(std::string_view text, std::string_view key, std::string_view value) {
  std::optional<ValuePlace> inForce;
  for (std::string_view line : Lines(text)) {
    if (KeyOf(line) == key) inForce = ValueOf(text, line);
  }
  std::string out(text);
  if (inForce) {
    // A line without a value gets a blank after its `=`.
    const std::string replacement = (inForce->length == 0 ? " " : "") + std::string(value);
    return out.replace(inForce->at, inForce->length, replacement);
  }
  if (Trim(text).empty()) out = std::string(kHeading);
  const std::string_view lineEnd = LineEndOf(out);
  if (!out.empty() && out.back() != '\n') out += lineEnd;
  return out + std::string(key) + " = " + std::string(value) + std::string(lineEnd);
}

fs::path ConfigHome(const std::optional<std::string>& xdgConfigHome, const fs::path& home) {
  if (xdgConfigHome && !xdgConfigHome->empty() && fs::path(*xdgConfigHome).is_absolute()) {
    return fs::path(*xdgConfigHome);
  }
  return home / ".config";
}

fs::path SettingsFilePath(const fs::path& configHome) { return configHome / "marrowdeep" / "settings.conf"; }

std::optional<std::string> ReadSettingsFile(const fs::path& file, std::string& error) {
  std::vector<std::uint8_t> bytes;
  errno = 0;
  const HostRead result = ReadHostFile(file, kLargestSettingsFile, bytes);
  if (result == HostRead::Read) return std::string(bytes.begin(), bytes.end());
  if (result == HostRead::Missing) return std::string();
  error = "cannot read " + file.string() + ": " + HostReadReason(result, errno, kLargestSettingsFile);
  return std::nullopt;
}

bool WriteSettingsFile(const fs::path& file, std::string_view text, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::optional<fs::path> target = FileBehindLinks(file);
  // A message names the settings file, and where its link leads when the
  // trouble is there.
  const std::string named =
      "cannot write " + file.string() + (target && *target != file ? " -> " + target->string() : "");
  if (!target) {
    error = named + ": " + Reason();
    return false;
  }
  std::optional<mode_t> mode;
  struct stat status {};
  if (::stat(target->c_str(), &status) == 0) {
    if (const HostRead kind = KindOfMode(status.st_mode); kind != HostRead::Read) {
      error = named + ": " + HostReadReason(kind, 0, 0) + ", so it is not written over";
      return false;
    }
    mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    error = named + ": " + Reason();
    return false;
  }
  const fs::path temporary = target->string() + ".tmp-" + std::to_string(getpid());
  if (!WriteNewFile(temporary, text, mode)) {
    error = named + ": " + Reason();
    return false;
  }
  if (::rename(temporary.c_str(), target->c_str()) != 0) {
    error = named + ": " + Reason();
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
