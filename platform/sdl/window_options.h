// The window's choices, from the settings file and the command line. Plain
// C++, so it is tested without a window.
//
// The settings file's keys the window reads:
//   scaling = sharp | integer
//   aspect = on | off
// The command line gives the same choices (--scaling, --aspect); what it gives
// is applied over the file and written into it, so it is remembered.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"
#include "platform/sdl/viewport.h"

inline constexpr std::string_view kScalingKey = "scaling";
inline constexpr std::string_view kAspectKey = "aspect";

// Everything the settings file holds for the window, with its defaults.
struct WindowSettings {
  ScalingOptions scaling;  // sharp, aspect correction on
  bool operator==(const WindowSettings&) const = default;
};

// The entries applied in order over the defaults (a later one of a key
// wins). A key the window does not know, or a value a key does not take, is
// left out with one warning.
WindowSettings WindowSettingsFrom(const std::vector<SettingsEntry>& entries, std::vector<SettingsProblem>& warnings);

struct CommandLine {
  // Choices given, as settings entries (valid values only), in order.
  std::vector<SettingsEntry> settings;
  // Write a line to standard error for every present and every key taken in.
  bool countPresents = false;
  bool help = false;
};

// The arguments after the program's name. Nothing, with `error` set to the
// one line to print, when an option is unknown or its value is missing or wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// Reads the settings file, applies the command line's choices over it and,
// when it gave any, writes them into the file. Each problem (a file that
// cannot be read or written, a broken line, an unknown key or value) adds one
// message naming the file (and the line, in the order of the lines), and is
// otherwise passed over: the game starts
// with what could be used. A file that could not be read is not rewritten.
WindowSettings LoadWindowSettings(const std::filesystem::path& file, const CommandLine& line,
                                  std::vector<std::string>& messages);

// What --help prints.
std::string UsageText();
