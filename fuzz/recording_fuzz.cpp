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
// the game was asked to open must have lain in the data folder.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz/scratch_game.h"
#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "tests/support/tree_listing.h"
#include "tools/replay/replay_driver.h"
#include "tools/replay/shots_folder.h"

namespace {

namespace fs = std::filesystem;

// Enough idle points for every line of a large input to act.
constexpr int kMostIdles = 20000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "recording: %s\n", what.c_str());
  std::abort();
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The tree a script runs in, with everything a hostile script would aim at
// (the names are in fuzz/dicts/recording.dict):
//   tree/data/maps/town1.map   a map the game names: `warp` may read it
//   tree/data/font.dat         a file of the data folder that is no map
//   tree/outside.map           a map outside the data folder
//   tree/victim.png            a file outside the shots folder
//   tree/shots/old.png         a plain file a shot may replace
//   tree/shots/sub/            a subfolder shots may go into
//   tree/shots/to-victim.png   -> ../victim.png
//   tree/shots/dangling.png    -> ../made-through-a-link.png
//   tree/shots/out             -> ..
void MakeTree(const ScratchFolder& root) {
  const std::string map = "3,3\n5,5,5\n5,3,5\n5,5,5\n";
  root.Write("tree/data/maps/town1.map", Bytes(map));
  root.Write("tree/data/font.dat", Bytes("0,1\n"));
  root.Write("tree/outside.map", Bytes(map));
  root.Write("tree/victim.png", Bytes("a file no script may touch"));
  root.Write("tree/shots/old.png", Bytes("an old picture"));
  const fs::path shots = root.path() / "tree" / "shots";
  fs::create_directory(shots / "sub");
  fs::create_symlink("../victim.png", shots / "to-victim.png");
  fs::create_symlink("../made-through-a-link.png", shots / "dangling.png");
  fs::create_directory_symlink("..", shots / "out");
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
  MakeTree(root);
  const fs::path tree = root.path() / "tree";
  const fs::path dataFolder = tree / "data";
  const std::string treeBefore = TreeListing(tree, "shots");
  const std::string rootBefore = TreeListing(root.path(), "tree");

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
  std::istringstream script{std::string(AsText(data, size))};
  std::ostringstream out;
  ReplayDriver driver(script, out);
  driver.UseBackend(backend);
  driver.WriteShotsIn(*shots);
  backend.onIdle = [&](Machine&) { driver.OnIdle(*game); };
  backend.onPump = [&](Machine&) { driver.OnPump(*game); };
  std::int64_t clock = 0;
  {
    const InFolder running(root.path());
    try {
      for (int idle = 0; idle < kMostIdles; ++idle) {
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
      // The script ran out, or a `warp` met a map the data folder lacks.
    }
  }
  if (TreeListing(tree, "shots") != treeBefore) Fail("the script changed a file outside the shots folder");
  if (TreeListing(root.path(), "tree") != rootBefore) Fail("the script made a file beside the tree");
  return 0;
}
