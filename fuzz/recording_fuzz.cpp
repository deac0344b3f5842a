// The recording reader: the input is a replay script, as `marrowdeep --record`
// writes them and a player may edit them, fed to the replay driver line by
// line at the idle points of a program that only reads keys. Whatever the
// script says, the driver either carries it out or stops with a script error
// or a failed expectation; the clock never runs backwards and the type-ahead
// buffer never holds more than it can.
//
// A script may come from anyone, so it must also touch no file but its own.
// It runs in a scratch tree made for it (below), in the tree's parent as the
// current folder; afterwards nothing in the tree outside the shots folder may
// have changed and nothing may have appeared beside the tree, and every file
// the game was asked to open must have lain in the data folder. The first
// four `shot` lines of an input are carried out, as the tool does them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/scratch_game.h"
#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "testing/tree_listing.h"
#include "tools/replay/replay_driver.h"
#include "tools/replay/shots_folder.h"

namespace {

namespace fs = std::filesystem;

// Enough idle points for every line of a large input to act; a script that
// waits longer has said all it can.
constexpr int kMostIdles = 20000;

// A shot's picture costs more than all the rest of a run, and a fifth shot
// tries no rule the first four could not: later `shot` lines are left out.
constexpr int kMostShots = 4;

std::string WithFewShots(std::string_view text) {
  std::string kept;
  int shots = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    const std::size_t first = line.find_first_not_of(" \t");
    const bool shot = first != std::string_view::npos && line.substr(first, 4) == "shot";
    if (!shot || ++shots <= kMostShots) kept.append(line).push_back('\n');
    at = end + 1;
  }
  return kept;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "recording: %s\n", what.c_str());
  std::abort();
}

// The tree a script runs in, with everything a hostile script would aim at
// (the names are in fuzz/dicts/recording.dict):
//   tree/data/maps/town1.map   a map the game names: `warp` may read it
//   tree/victim.png            a file outside the shots and data folders
//   tree/shots/old.png         a plain file a shot may replace
//   tree/shots/sub/            a subfolder shots may go into
//   tree/shots/to-victim.png   -> ../victim.png
//   tree/shots/dangling.png    -> ../made-through-a-link.png
//   tree/shots/out             -> ..
// Made with the POSIX calls, as it is made for every input.
void MakeTree(const fs::path& root) {
  const int at = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool made = at >= 0;
  for (const char* folder : {"tree", "tree/data", "tree/data/maps", "tree/shots", "tree/shots/sub"}) {
    made = made && ::mkdirat(at, folder, 0700) == 0;
  }
  const std::string_view map = "3,3\n5,5,5\n5,3,5\n5,5,5\n";
  for (const auto& [file, bytes] : {std::pair{"tree/data/maps/town1.map", map},
                                    {"tree/victim.png", "a file no script may touch"},
                                    {"tree/shots/old.png", "an old picture"}}) {
    const int fd = made ? ::openat(at, file, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    made = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) ::close(fd);
  }
  for (const auto& [target, link] : {std::pair{"../victim.png", "tree/shots/to-victim.png"},
                                     {"../made-through-a-link.png", "tree/shots/dangling.png"},
                                     {"..", "tree/shots/out"}}) {
    made = made && ::symlinkat(target, at, link) == 0;
  }
  if (at >= 0) ::close(at);
  if (!made) Fail("cannot make the scratch tree");
}

// Runs in `folder` as the current one until it goes, so that whatever a
// script writes relative to the current folder shows beside the tree.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (back_ < 0 || ::chdir(folder.c_str()) != 0) Fail("cannot enter the scratch folder");
  }
  ~InFolder() {
    if (::fchdir(back_) != 0) Fail("cannot return to the folder the harness ran in");
    ::close(back_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int back_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFolder root;
  MakeTree(root.path());
  const fs::path tree = root.path() / "tree";
  const fs::path dataFolder = tree / "data";
  // The tree outside its shots folder, and beside it, in one listing.
  const std::string before = TreeListing(root.path(), "tree/shots");

  HeadlessBackend backend;
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = dataFolder;
  const std::string inside = dataFolder.string() + "/";
  game->files.onResolved = [&inside](const fs::path& path) {
    if (!path.native().starts_with(inside)) Fail("the game was asked to open " + path.string());
  };
  std::string error;
  const std::optional<ShotsFolder> shots = ShotsFolder::Open(tree / "shots", error);
  if (!shots) Fail(error);
  std::istringstream script(WithFewShots(AsText(data, size)));
  std::ostringstream out;
  ReplayDriver driver(script, out);
  driver.UseBackend(backend);
  driver.WriteShotsIn(*shots);
  // Every idle point counts, also those of a routine's own key loop (a fatal
  // error's report waits for a key), where a long `wait` would hold for ever.
  int idles = 0;
  backend.onIdle = [&](Machine&) {
    if (++idles > kMostIdles) throw ProgramEnd{0, EndReason::ScriptEnded};
    driver.OnIdle(*game);
  };
  backend.onPump = [&](Machine&) { driver.OnPump(*game); };
  std::int64_t clock = 0;
  {
    const InFolder running(root.path());
    try {
      while (true) {
        // The program: it reads every key there is, then polls once in vain.
        while (!PollKey(*game).empty()) {
          if (game->keyboard.buffer.size() > KeyboardState::kCapacity) Fail("the buffer overflowed");
        }
        if (backend.NowMicros() < clock) Fail("the clock ran backwards");
        clock = backend.NowMicros();
      }
    } catch (const ScriptError&) {
    } catch (const ExpectationFailed&) {
    } catch (const ProgramEnd&) {
      // The script ran out or waited too long, or a `warp` met a map the
      // data folder lacks.
    }
  }
  const std::string after = TreeListing(root.path(), "tree/shots");
  if (after != before) Fail("the script touched a file outside the shots folder:\n" + before + "became\n" + after);
  return 0;
}
