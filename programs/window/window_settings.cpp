/*
 * Finds the settings file, merges it with the command line into the options the window opens with,
 * and later writes the window's place back. LoadSettings feeds WindowOptions before a window
 * exists, while RememberPlace needs the open one. Problems are reported under kWindowProgram, not
 * returned to the caller.
 */
#include "programs/window/window_settings.h"

#include <string>
#include <vector>

#include "platform/settings.h"
#include "programs/run_session.h"

std::filesystem::path SettingsFile() {
  const std::filesystem::path home = EnvironmentVariable("HOME").value_or(".");
  return SettingsFilePath(ConfigHome(EnvironmentVariable("XDG_CONFIG_HOME"), home));
}

WindowSettings LoadSettings(const std::filesystem::path& file, const CommandLine& line) {
  std::vector<std::string> messages;
  const WindowSettings settings = LoadWindowSettings(file, line, messages);
  for (const std::string& message : messages) ReportProblem(kWindowProgram, message);
  return settings;
}

SdlOptions WindowOptions(const CommandLine& line, const WindowSettings& settings) {
  SdlOptions options;
  options.scaling = settings.scaling;
  // The one option read straight from the command line.
  options.countPresents = line.countPresents;
  options.fullscreen = settings.fullscreen;
  options.windowSize = settings.size;
  options.windowPosition = settings.position;
  options.padRepeat = settings.padRepeat;
  options.windowClass = kWindowProgram;
  options.iconRgba = WindowIconRgba();
  return options;
}

void RememberPlace(const std::filesystem::path& file, const SdlBackend& backend) {
  const WindowPlace place = backend.Place();
  // Only size, position and fullscreen are filled in; scaling and padRepeat stay at their defaults
  // here, so nothing but the place entries may be written from this object.
  WindowSettings now;
  now.size = place.size;
  now.position = WindowPosition{place.position.x, place.position.y};
  now.fullscreen = place.fullscreen;
  std::string error;
  if (!RememberSettings(file, WindowPlaceEntries(now), error)) ReportProblem(kWindowProgram, error);
}
