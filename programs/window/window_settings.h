// The window's settings around a run: the file they live in, the window they
// open, and the window's place written back into the file.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_options.h"

// The name the window's program reports its problems under, and its
// window's class, which the desktop entry's StartupWMClass names.
inline constexpr std::string_view kWindowProgram = "marrowdeep";

// The desktop icon for the window: square, RGBA bytes row by row. The build
// draws it from packaging/icon.txt with marrowdeep-icon --window-icon and
// embeds it (the generated window_icon.cpp).
std::string_view WindowIconRgba();

// The settings file under the XDG configuration folder (or ~/.config).
std::filesystem::path SettingsFile();

// The settings of `file` with the command line's choices over them; every
// problem with the file is reported and passed over.
WindowSettings LoadSettings(const std::filesystem::path& file, const CommandLine& line);

// How the window opens, by the settings and the command line.
SdlOptions WindowOptions(const CommandLine& line, const WindowSettings& settings);

// Remembers the window's size, place and fullscreen for the next run, when
// they differ from what the file says.
void RememberPlace(const std::filesystem::path& file, const SdlBackend& backend);
