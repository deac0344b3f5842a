// The settings file: the input is the player's settings.conf, read by the
// window's loader with a command line that sets both keys. What the command
// line gave must win, and the rewritten file must give it back when read again.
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
  return settings.scaling.scaling == Scaling::Integer && !settings.scaling.aspectCorrection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFolder folder;
  const std::filesystem::path file = SettingsFilePath(folder.path());
  folder.Write(file.lexically_relative(folder.path()).string(), {data, size});

  CommandLine line;
  line.settings = {{std::string(kScalingKey), "integer", 0}, {std::string(kAspectKey), "off", 0}};
  std::vector<std::string> messages;
  if (!Chosen(LoadWindowSettings(file, line, messages))) Fail("the command line's choices did not win");

  std::string error;
  const std::optional<std::string> rewritten = ReadSettingsFile(file, error);
  if (!rewritten) Fail("the rewritten file cannot be read");
  std::vector<SettingsProblem> warnings;
  if (!Chosen(WindowSettingsFrom(ParseSettings(*rewritten).entries, warnings))) {
    Fail("the rewritten file does not remember the command line's choices");
  }
  return 0;
}
