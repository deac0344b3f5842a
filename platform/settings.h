// The player's settings file: plain `key = value` lines, `#` starting a
// comment, kept in the XDG config folder. This reads and rewrites the text;
// what each key means is up to the front end that uses it.
//
// A rewrite changes only the lines of the keys it sets, so comments, blank
// lines and keys the writer does not know survive it.
#pragma once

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

// The text with `key = value` in place of the key's first line (later lines of
// the key are dropped, since they would override it), or appended at the end.
// An empty text gets a heading comment first.
std::string WithSetting(std::string_view text, std::string_view key, std::string_view value);

// ${XDG_CONFIG_HOME:-$HOME/.config}: an unset, empty or relative
// XDG_CONFIG_HOME counts as unset, as the XDG rules say.
std::filesystem::path ConfigHome(const std::optional<std::string>& xdgConfigHome, const std::filesystem::path& home);

// The game's settings file below a config home.
std::filesystem::path SettingsFilePath(const std::filesystem::path& configHome);

// The file's text; an empty text when there is no file. Nothing, with
// `error` set, when it exists but cannot be read.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file, std::string& error);

// Writes the text to a temporary file beside `file` and renames it over
// `file`, so a reader never sees half a file; creates the folder. False, with
// `error` set, when that fails.
bool WriteSettingsFile(const std::filesystem::path& file, std::string_view text, std::string& error);
