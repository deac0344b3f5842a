// The settings file: the input is the player's settings.conf, read by the
// window's loader with a command line that sets scaling, aspect and
// fullscreen. What the command line gave must win, and the rewritten file must
// give it back when read again; so must the window's place when a run
// remembers it, without losing the command line's choices.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/scratch_game.h"
#include "platform/settings.h"
#include "platform/sdl/window_options.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settings: %s\n", what);
  std::abort();
}

bool Chosen(const WindowSettings& settings) {
  return settings.scaling.scaling == Scaling::Integer && !settings.scaling.aspectCorrection && settings.fullscreen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFolder folder;
  const std::filesystem::path file = SettingsFilePath(folder.path());
  folder.Write(file.lexically_relative(folder.path()).string(), {data, size});

  CommandLine line;
  line.settings = {{std::string(kScalingKey), "integer", 0},
                   {std::string(kAspectKey), "off", 0},
                   {std::string(kFullscreenKey), "on", 0}};
  std::vector<std::string> messages;
  if (!Chosen(LoadWindowSettings(file, line, messages))) Fail("the command line's choices did not win");

  std::string error;
  const std::optional<std::string> rewritten = ReadSettingsFile(file, error);
  if (!rewritten) Fail("the rewritten file cannot be read");
  std::vector<SettingsProblem> warnings;
  if (!Chosen(WindowSettingsFrom(ParseSettings(*rewritten).entries, warnings))) {
    Fail("the rewritten file does not remember the command line's choices");
  }

  WindowSettings place;
  place.size = WindowSize{1088, 816};
  place.position = WindowPosition{-96, 72};
  place.fullscreen = true;
  if (!RememberSettings(file, WindowPlaceEntries(place), error)) Fail("the window's place cannot be remembered");
  const std::optional<std::string> remembered = ReadSettingsFile(file, error);
  if (!remembered) Fail("the file with the window's place cannot be read");
  const WindowSettings back = WindowSettingsFrom(ParseSettings(*remembered).entries, warnings);
  if (!Chosen(back) || back.size != place.size || back.position != place.position) {
    Fail("the file does not give the window's place and the choices back");
  }
  return 0;
}
