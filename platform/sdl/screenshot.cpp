#include "platform/sdl/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/charset/charset.h"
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

std::string ScreenshotFileName(const std::tm& t, int sequence) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string name = std::string("marrowdeep-") + stamp;
  if (sequence > 1) name += "-" + std::to_string(sequence);
  return name + ".png";
}

fs::path UnusedScreenshotPath(const fs::path& folder, const std::tm& localTime) {
  for (int sequence = 1;; ++sequence) {
    fs::path candidate = folder / ScreenshotFileName(localTime, sequence);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

PictureSize ScreenshotSize(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Factors a (across) and b (down) with width*a : height*b = 4 : 3.
  for (int a = 1; a <= kMaxScreenshotFactor; ++a) {
    const int numerator = 3 * width * a;
    if (numerator % (4 * height) != 0) continue;
    const int b = numerator / (4 * height);
    if (b >= 1 && b <= kMaxScreenshotFactor) return {width * a, height * b};
  }
  const int multiple = std::max(1, (1200 + width - 1) / width);
  const int outWidth = width * multiple;
  return {outWidth, outWidth * 3 / 4};
}

RgbPicture ScaleForScreenshot(const IndexedImage& image) {
  const PictureSize size = ScreenshotSize(image.width, image.height);
  RgbPicture out{size.width, size.height, {}};
  out.rgb.resize(static_cast<std::size_t>(size.width) * size.height * 3);
  if (size.width == 0) return out;

  std::vector<int> sourceColumn(size.width);
  for (int x = 0; x < size.width; ++x) sourceColumn[x] = x * image.width / size.width;

  std::uint8_t* dst = out.rgb.data();
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y * image.height / size.height) * image.width;
    for (int x = 0; x < size.width; ++x) {
      const PaletteEntry& p = image.palette[row[sourceColumn[x]]];
      *dst++ = Expand6To8(p.r);
      *dst++ = Expand6To8(p.g);
      *dst++ = Expand6To8(p.b);
    }
  }
  return out;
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

std::string ScreenTextUtf8(const ScreenState& screen) {
  std::string text;
  std::size_t keep = 0;  // length of text up to the last row with something on it
  for (int row = 1; row <= kTextRows; ++row) {
    std::string bytes = VisibleTextRow(screen, row);
    // Code 0 shows as a blank, so it is trimmed like one.
    const std::size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    text += Cp437ToUtf8(bytes);
    text += '\n';
    if (!bytes.empty()) keep = text.size();
  }
  text.resize(keep);
  return text;
}
