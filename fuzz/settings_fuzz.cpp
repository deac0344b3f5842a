// The settings file: the input is the player's settings.conf, read by the
// window's loader with a command line that sets scaling, aspect and
// fullscreen. What the command line gave must win, and the rewritten file must
// give it back when read again; so must the window's place when a run
// remembers it, without losing the command line's choices.
//
// A file the loader must refuse (larger than a settings file can be; or, from
// the standalone driver by its path, a link to the zero device and whatever
// else is no plain file) gives the same choices with one message naming it,
// and is never written over.
#include <sys/stat.h>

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

CommandLine Choices() {
  CommandLine line;
  line.settings = {{std::string(kScalingKey), "integer", 0},
                   {std::string(kAspectKey), "off", 0},
                   {std::string(kFullscreenKey), "on", 0}};
  return line;
}

WindowSettings Place() {
  WindowSettings place;
  place.size = WindowSize{1088, 816};
  place.position = WindowPosition{-96, 72};
  place.fullscreen = true;
  return place;
}

// What would change if anything were written at the path or at the end of
// its links: a rename puts a new file (a new inode) in place.
struct Identity {
  ino_t entry = 0;  // the name itself, a link or not
  ino_t file = 0;   // where its links lead
  off_t size = 0;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::filesystem::path& path) {
  struct stat entry {};
  struct stat file {};
  ::lstat(path.c_str(), &entry);
  ::stat(path.c_str(), &file);
  return {entry.st_ino, file.st_ino, file.st_size};
}

void CheckRefused(const std::filesystem::path& file) {
  const Identity before = IdentityOf(file);
  std::vector<std::string> messages;
  if (!Chosen(LoadWindowSettings(file, Choices(), messages))) Fail("the command line's choices did not win");
  if (messages.size() != 1 || messages[0].find(file.string()) == std::string::npos) {
    Fail("a settings file that cannot be read is not reported in one line naming it");
  }
  std::string error;
  if (RememberSettings(file, WindowPlaceEntries(Place()), error)) Fail("the window's place was remembered in it");
  if (IdentityOf(file) != before) Fail("a settings file that cannot be read was written over");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFolder folder;
  const std::filesystem::path file = SettingsFilePath(folder.path());
  folder.Write(file.lexically_relative(folder.path()).string(), {data, size});
  if (size > kLargestSettingsFile) {
    CheckRefused(file);
    return 0;
  }

  std::vector<std::string> messages;
  if (!Chosen(LoadWindowSettings(file, Choices(), messages))) Fail("the command line's choices did not win");
  // A rewrite can take a file just within the bound past it; the next run
  // refuses it, which the inputs past the bound check.
  if (std::filesystem::file_size(file) > kLargestSettingsFile) return 0;

  std::string error;
  const std::optional<std::string> rewritten = ReadSettingsFile(file, error);
  if (!rewritten) Fail("the rewritten file cannot be read");
  std::vector<SettingsProblem> warnings;
  if (!Chosen(WindowSettingsFrom(ParseSettings(*rewritten).entries, warnings))) {
    Fail("the rewritten file does not remember the command line's choices");
  }

  const WindowSettings place = Place();
  if (!RememberSettings(file, WindowPlaceEntries(place), error)) Fail("the window's place cannot be remembered");
  const std::optional<std::string> remembered = ReadSettingsFile(file, error);
  if (!remembered) Fail("the file with the window's place cannot be read");
  const WindowSettings back = WindowSettingsFrom(ParseSettings(*remembered).entries, warnings);
  if (!Chosen(back) || back.size != place.size || back.position != place.position) {
    Fail("the file does not give the window's place and the choices back");
  }
  return 0;
}

// The standalone driver's way in for an input it cannot read as bytes: the
// input itself stands as the settings file.
extern "C" int FuzzTestOnePath(const char* path) {
  CheckRefused(path);
  return 0;
}
