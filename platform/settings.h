// The player's settings file: plain `key = value` lines, `#` starting a
// comment, kept in the XDG config folder. This reads and rewrites the text;
// what each key means is up to the front end that uses it.
//
// A rewrite changes only the value of each key it sets, on the key's line in
// force: when a key appears twice the later line overrides the earlier one, so
// the later one is rewritten and the earlier ones stay as they were. A comment
// at the end of that line, its blanks and its line end stay too, and so does
// every other line: comments, blank lines, keys the writer does not know.
//
// The file is read like the game's data files, with a bound and only when it
// is a plain file: a device, a pipe or a folder in its place is neither read
// nor written over. A settings file that is a symbolic link (a dotfile
// manager's) is rewritten at the link's target, so the link stays.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SettingsEntry {
  std::string key;
  std::string value;
  int line = 0;  // 1-based, for messages
};

// Something wrong with one line of the file, for a message "line N: text".
struct SettingsProblem {
  int line = 0;
  std::string text;
  bool operator==(const SettingsProblem&) const = default;
};

struct ParsedSettings {
  std::vector<SettingsEntry> entries;     // in file order; a later entry of a key overrides an earlier one
  std::vector<SettingsProblem> problems;  // the lines that are not `key = value`
};

// Blanks around keys and values are dropped; a `#` and what follows it is a
// comment; a line without `=` or with an empty key is a problem, not an entry.
ParsedSettings ParseSettings(std::string_view text);

// The text with `value` in place of the value on the key's last line, or
// `key = value` appended at the end (with the line end of the file's first
// line). An empty text gets a heading comment first.
std::string WithSetting(std::string_view text, std::string_view key, std::string_view value);

// ${XDG_CONFIG_HOME:-$HOME/.config}: an unset, empty or relative
// XDG_CONFIG_HOME counts as unset, as the XDG rules say.
std::filesystem::path ConfigHome(const std::optional<std::string>& xdgConfigHome, const std::filesystem::path& home);

// The game's settings file below a config home.
std::filesystem::path SettingsFilePath(const std::filesystem::path& configHome);

// A settings file holds a few short lines; anything near this is no settings
// file, and is not read (so a huge file costs no time or memory).
inline constexpr std::size_t kLargestSettingsFile = std::size_t{64} << 10;

// The file's text; an empty text when there is no file. Nothing, with
// `error` set to one line naming the file and the reason, when it exists but
// cannot be read, is larger than kLargestSettingsFile or is not a plain file.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file, std::string& error);

// Writes the text to a temporary file beside the file (beside the target of
// its links, when it is a link) and renames it over the file, so a reader
// never sees half a file; the file keeps its permission bits, a new one gets
// the usual ones; creates the folder. Refuses to replace anything but a plain
// file. False, with `error` set to one line naming the file, when that fails.
bool WriteSettingsFile(const std::filesystem::path& file, std::string_view text, std::string& error);
