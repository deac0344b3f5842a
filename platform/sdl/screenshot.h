// F12 screenshots of the window: the screenshot picture (screenshot_picture.h)
// saved as PNG in the user's pictures folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "platform/screenshot_picture.h"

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

// The first name of that second that is not taken in the folder.
std::filesystem::path UnusedScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime);

// Renders the screen and saves it in the folder, which is created when
// missing. Returns the file written, or nothing with `error` set.
std::optional<std::filesystem::path> SaveScreenshot(const ScreenState& screen,
                                                    const std::filesystem::path& folder,
                                                    const std::tm& localTime, std::string& error);
