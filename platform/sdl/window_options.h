// The window's choices, from the settings file and the command line. Plain
// C++, so it is tested without a window.
//
// The settings file's keys the window reads (kSettingKeys in the .cpp lists
// them with their values):
//   scaling = sharp | integer          aspect = on | off
//   fullscreen = on | off              window_size = WIDTHxHEIGHT
//   window_position = X,Y              pad_repeat_delay = MILLISECONDS
//   pad_repeat_rate = PER_SECOND
// The command line gives some of the same choices (--scaling, --aspect,
// --fullscreen, --window); what it gives is applied over the file and written
// into it, so it is remembered.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/pad_repeat.h"
#include "platform/sdl/viewport.h"
#include "platform/settings.h"

inline constexpr std::string_view kScalingKey = "scaling";
inline constexpr std::string_view kAspectKey = "aspect";
inline constexpr std::string_view kFullscreenKey = "fullscreen";
inline constexpr std::string_view kWindowSizeKey = "window_size";
inline constexpr std::string_view kWindowPositionKey = "window_position";
inline constexpr std::string_view kPadRepeatDelayKey = "pad_repeat_delay";
inline constexpr std::string_view kPadRepeatRateKey = "pad_repeat_rate";

struct WindowPosition {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPosition&) const = default;
};

// Everything the settings file holds for the window, with its defaults.
struct WindowSettings {
  ScalingOptions scaling;  // sharp, aspect correction on
  bool fullscreen = false;
  // The window as it was last left; nothing: the first window's size, centred.
  std::optional<WindowSize> size;
  std::optional<WindowPosition> position;
  PadRepeatTiming padRepeat;
  bool operator==(const WindowSettings&) const = default;
};

// The entries applied in order over the defaults (a later one of a key
// wins). A key the window does not know, or a value a key does not take, is
// left out with one warning.
WindowSettings WindowSettingsFrom(const std::vector<SettingsEntry>& entries, std::vector<SettingsProblem>& warnings);

// The settings lines that say where and how the window is now, for writing
// back: window_size, window_position (both only when known) and fullscreen.
std::vector<SettingsEntry> WindowPlaceEntries(const WindowSettings& settings);

struct CommandLine {
  // Choices given, as settings entries (valid values only), in order.
  std::vector<SettingsEntry> settings;
  // The game's data folder, instead of the one the program finds itself.
  std::optional<std::filesystem::path> dataFolder;
  // Where to write a replay script of the session.
  std::optional<std::filesystem::path> recordFile;
  bool freshStart = false;  // --new: no resume
  // Write a line to standard error for every present and every key taken in.
  bool countPresents = false;
};

// The window's options, for ReadCommandLine.
const CommandLineTable<CommandLine>& WindowCommandLineTable();

// Reads the settings file, applies the command line's choices over it and,
// when it gave any, writes them into the file. Each problem (a file that
// cannot be read or written, a broken line, an unknown key or value) adds one
// message naming the file (and the line, in the order of the lines), and is
// otherwise passed over: the game starts
// with what could be used. A file that could not be read is not rewritten.
WindowSettings LoadWindowSettings(const std::filesystem::path& file, const CommandLine& line,
                                  std::vector<std::string>& messages);

// Writes the entries into the settings file as it is now (the player may have
// edited it meanwhile), through a temporary file and a rename; leaves the file
// untouched when it already says so. False, with `error` set, when the file
// cannot be read or written.
bool RememberSettings(const std::filesystem::path& file, const std::vector<SettingsEntry>& entries,
                      std::string& error);
