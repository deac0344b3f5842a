/*
 * Parses and edits the text of the settings file, and reads and replaces the file on disk.
 * ParseSettings and WithSetting split lines and cut comments in the same way, so an edit finds a
 * key on the same lines the parser takes it from. To change a setting, a caller passes the text
 * from ReadSettingsFile through WithSetting and gives the result to WriteSettingsFile. Text
 * editing never touches the disk, and file errors come back through `error`.
 */
#include "platform/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The carriage return is included so that values from a file with CRLF line ends do not keep one
// at their end.
constexpr std::string_view kBlanks = " \t\r";

constexpr std::string_view kHeading =
    "# Marrowdeep settings: one `key = value` per line, `#` starts a comment.\n"
    "# The README lists the keys and their values.\n";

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

// The views point into `text`, which has to outlive them. A final newline adds no empty line:
// "a\nb" and "a\nb\n" both give two.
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

// Has to be called right after the failure, before another library call can change errno.
std::string Reason() { return std::strerror(errno); }

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  int number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    const std::string_view content = Trim(Uncommented(line));
    if (content.empty()) continue;
    const std::size_t equals = content.find('=');
    // A missing '=' leaves the key empty, so both kinds of broken line end in the branch below and
    // `equals` is a real position after it.
    const std::string_view key = equals == std::string_view::npos ? std::string_view{} : Trim(content.substr(0, equals));
    if (key.empty()) {
      parsed.problems.push_back({number, "\"" + std::string(content) + "\" is not a `key = value` line"});
      continue;
    }
    // The split is at the first '=', so "a = b = c" has the value "b = c". An empty value is still
    // an entry, and judging it is left to the user of the key.
    parsed.entries.push_back({std::string(key), std::string(Trim(content.substr(equals + 1))), number});
  }
  return parsed;
}

std::string WithSetting(std::string_view text, std::string_view key, std::string_view value) {
  const std::string setting = std::string(key) + " = " + std::string(value);
  std::string out;
  bool placed = false;
  for (std::string_view line : Lines(text)) {
    if (KeyOf(line) == key) {
      if (placed) continue;
      // The line is replaced whole, including any comment after its value.
      out += setting;
      placed = true;
    } else {
      out += line;
    }
    // Also ends a last line that had no newline, so an appended setting starts on its own line.
    out += '\n';
  }
  // ReadSettingsFile gives empty text for a missing file, so a new file starts with the heading
  // and the setting follows it.
  if (Trim(text).empty()) out = std::string(kHeading);
  if (!placed) out += setting + '\n';
  return out;
}

fs::path ConfigHome(const std::optional<std::string>& xdgConfigHome, const fs::path& home) {
  if (xdgConfigHome && !xdgConfigHome->empty() && fs::path(*xdgConfigHome).is_absolute()) {
    return fs::path(*xdgConfigHome);
  }
  return home / ".config";
}

fs::path SettingsFilePath(const fs::path& configHome) { return configHome / "marrowdeep" / "settings.conf"; }

std::optional<std::string> ReadSettingsFile(const fs::path& file, std::string& error) {
  std::error_code ec;
  // Only a definite "not there" counts as empty. If the check itself fails, the code goes on, so
  // that opening the file reports the reason.
  if (!fs::exists(file, ec) && !ec) return std::string();
  // Tested separately because on Linux opening a folder for reading can succeed and only the read
  // then fails.
  if (fs::is_directory(file, ec)) {
    error = "cannot read " + file.string() + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string() + ": " + Reason();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // `in` is tested rather than `text`, because inserting an empty file sets the fail bit on `text`
  // although nothing went wrong.
  if (in.bad()) {
    error = "cannot read " + file.string() + ": " + Reason();
    return std::nullopt;
  }
  return text.str();
}

bool WriteSettingsFile(const fs::path& file, std::string_view text, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // The process number keeps two running games from writing to the same temporary file.
  const fs::path temporary = file.string() + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temporary.string() + ": " + Reason();
      return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk shows up in the test below, before the old file
    // is replaced.
    out.close();
    if (!out) {
      error = "cannot write " + temporary.string() + ": " + Reason();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    // The message is built first, because this call overwrites `ec`.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}
