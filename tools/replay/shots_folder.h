// The one folder a replay script's `shot` lines write into. A script comes
// from anyone, so whatever it names, a shot lands inside this folder or
// nowhere: the folder is held open from the start, and every name is walked
// from it a component at a time (openat with O_NOFOLLOW), so that no link,
// not even one swapped in while the walk goes on, leads out of it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ShotsFolder {
 public:
  // Opens the folder the user chose (a link naming it is followed: that is
  // the user's own choice). Nothing, with `error` set, when it is no folder.
  static std::optional<ShotsFolder> Open(const std::filesystem::path& folder, std::string& error);
  ShotsFolder(ShotsFolder&& other) noexcept;
  ShotsFolder& operator=(ShotsFolder&& other) noexcept;
  ShotsFolder(const ShotsFolder&) = delete;
  ShotsFolder& operator=(const ShotsFolder&) = delete;
  ~ShotsFolder();

  // Writes the bytes `make` returns as the file `name` names inside the
  // folder: "a.png", or "sub/a.png" in a subfolder that exists (none is
  // made). Refused: an absolute name; an empty, "." or ".." part (a doubled
  // or trailing "/" too); a NUL; a symbolic link as any part; a part on the
  // way that is no folder; a last part that is anything but a plain file or
  // nothing. The bytes are made only once the place is known, and written
  // under a temporary name beside it, then renamed over the name: a plain
  // file there is replaced whole and at once, and only the name itself is
  // ever replaced, never what a link points to. `make` returning nothing
  // means the picture cannot be made. Returns "" when written, else why not.
  std::string Write(std::string_view name, const std::function<std::string()>& make) const;

 private:
  explicit ShotsFolder(int fd) : fd_(fd) {}
  int fd_ = -1;
};
