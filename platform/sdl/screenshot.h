// F12 screenshots: the screen scaled to the 4:3 shape the old monitor gave it,
// saved as PNG in the user's pictures folder. Also the screen's text as UTF-8,
// which the program prints when it ends.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "platform/screen_image.h"

// The environment the pictures folder depends on; an unset variable is nullopt.
struct PicturesEnvironment {
  std::optional<std::string> xdgPicturesDir;  // $XDG_PICTURES_DIR
  std::optional<std::string> xdgConfigHome;   // $XDG_CONFIG_HOME
  std::filesystem::path home;                 // $HOME
};

PicturesEnvironment PicturesEnvironmentFromProcess();

// The XDG_PICTURES_DIR entry of a user-dirs.dirs file ("$HOME/Pictures" or an
// absolute path, in shell double quotes), with $HOME expanded. Nothing when
// the file has no usable entry.
std::optional<std::filesystem::path> PicturesDirFromUserDirs(std::string_view fileText,
                                                             const std::filesystem::path& home);

// Where screenshots go: $XDG_PICTURES_DIR, else the entry of
// ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs, else $HOME/Pictures.
// Empty variables count as unset, and a relative XDG_CONFIG_HOME is ignored,
// as the XDG rules say. Reads that one file; creates nothing.
std::filesystem::path PicturesFolder(const PicturesEnvironment& env);

// "marrowdeep-YYYYMMDD-HHMMSS.png", or with "-2", "-3", ... before ".png"
// for the later shots of the same second.
std::string ScreenshotFileName(const std::tm& localTime, int sequence);

// The first name of that second that is not taken in the folder.
std::filesystem::path UnusedScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime);

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // packed R, G, B rows
};

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Size of the 4:3 screenshot of a picture: whole-number factors of at most
// kMaxScreenshotFactor on both axes when such factors give 4:3 (320x200 ->
// 1600x1200, each pixel 5x6); else the smallest whole multiple of the width
// that reaches 1200, with the height at 4:3 (640x350 -> 1280x960).
inline constexpr int kMaxScreenshotFactor = 8;
PictureSize ScreenshotSize(int width, int height);

// The picture scaled to that size by nearest neighbour, palette applied.
RgbPicture ScaleForScreenshot(const IndexedImage& image);

// Renders the screen and saves it in the folder, which is created when
// missing. Returns the file written, or nothing with `error` set.
std::optional<std::filesystem::path> SaveScreenshot(const ScreenState& screen,
                                                    const std::filesystem::path& folder,
                                                    const std::tm& localTime, std::string& error);

// The rows of the current text grid as UTF-8, each ending in a newline, blanks
// at the end of a row trimmed and blank rows at the end dropped.
std::string ScreenTextUtf8(const ScreenState& screen);
