#include "platform/sdl/screenshot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/png_writer.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace {

// An environment variable, with empty counted as unset.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

bool NonEmpty(const std::optional<std::string>& v) { return v.has_value() && !v->empty(); }

// The value of a shell assignment: double quotes removed, backslash escapes
// resolved. Unquoted values are taken up to the first blank.
std::string ShellValue(std::string_view raw) {
  std::string value;
  bool quoted = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && i + 1 < raw.size()) {
      value += raw[++i];
    } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
      break;
    } else {
      value += c;
    }
  }
  return value;
}

// "$HOME" or "${HOME}" at the start of a value, followed by "/" or nothing.
std::optional<fs::path> ExpandHome(const std::string& value, const fs::path& home) {
  for (std::string_view prefix : {"$HOME", "${HOME}"}) {
    if (value.compare(0, prefix.size(), prefix) != 0) continue;
    const fs::path rest = fs::path(value.substr(prefix.size()));
    if (!rest.empty() && !rest.has_root_directory()) continue;  // "$HOMEWORK" is not $HOME
    return rest.relative_path().empty() ? home : home / rest.relative_path();
  }
  return std::nullopt;
}

}  // namespace

PicturesEnvironment PicturesEnvironmentFromProcess() {
  PicturesEnvironment env;
  env.xdgPicturesDir = Variable("XDG_PICTURES_DIR");
  env.xdgConfigHome = Variable("XDG_CONFIG_HOME");
  // Without a home the current folder is the only sensible place left.
  env.home = Variable("HOME").value_or(".");
  return env;
}

std::optional<fs::path> PicturesDirFromUserDirs(std::string_view fileText, const fs::path& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  std::optional<fs::path> found;
  std::istringstream lines{std::string(fileText)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    const std::string value = ShellValue(std::string_view(line).substr(start + kKey.size()));
    if (value.empty()) continue;
    // Like the shell that reads this file, a later line overrides an earlier one.
    if (auto expanded = ExpandHome(value, home)) {
      found = *expanded;
    } else if (fs::path(value).is_absolute()) {
      found = fs::path(value);
    } else {
      found = home / value;  // a bare relative entry means relative to home
    }
  }
  return found;
}

fs::path PicturesFolder(const PicturesEnvironment& env) {
  if (NonEmpty(env.xdgPicturesDir)) return fs::path(*env.xdgPicturesDir);

  std::ifstream file(ConfigHome(env.xdgConfigHome, env.home) / "user-dirs.dirs");
  if (file) {
    std::stringstream text;
    text << file.rdbuf();
    if (auto dir = PicturesDirFromUserDirs(text.str(), env.home)) return *dir;
  }
  return env.home / "Pictures";
}

fs::path UnusedScreenshotPath(const fs::path& folder, const std::tm& localTime) {
  for (int sequence = 1;; ++sequence) {
    fs::path candidate = folder / ScreenshotFileName(localTime, sequence);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

std::optional<fs::path> SaveScreenshot(const ScreenState& screen, const fs::path& folder,
                                       const std::tm& localTime, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  const RgbPicture picture = ScaleForScreenshot(RenderScreen(screen));
  fs::path file = UnusedScreenshotPath(folder, localTime);
  if (!WriteRgbPng(file, picture.width, picture.height, picture.rgb, error)) return std::nullopt;
  return file;
}
