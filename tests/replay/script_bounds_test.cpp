// A replay script may come from anyone: whatever its lines say, the replay
// tool writes only into the shots folder its user chose and reads only the
// game's own map files. Each case runs the real executable in a scratch tree
// that holds a file outside the shots folder and links out of it, and checks
// the whole tree, its parent included, before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_writer.h"
#include "tests/replay/replay_run.h"
#include "testing/fixture_content.h"
#include "tests/support/temp_folder.h"
#include "testing/tree_listing.h"

namespace {

namespace fs = std::filesystem;

// parent/                    nothing may appear here but tree/
//   tree/
//     game/                  the data folder (the fixture's)
//     victim.png             a file outside the shots folder
//     kept.png               a hard link to shots/old.png
//     secret.map             a map file outside the data folder
//     shots/                 the shots folder
//       old.png              a PNG a shot may replace
//       sub/                 a subfolder
//       to-victim.png        -> ../victim.png
//       dangling.png         -> ../made-through-a-link.png
//       out                  -> ..
//       inside               -> sub
class ScratchTree {
 public:
  ScratchTree() { Build(); }

  // The tree as it was made, at the same place.
  void Rebuild() const {
    fs::remove_all(tree());
    Build();
  }

  fs::path tree() const { return parent_.path() / "tree"; }
  fs::path data() const { return tree() / "game"; }
  fs::path shots() const { return tree() / "shots"; }
  std::string Listing() const { return TreeListing(parent_.path()); }
  std::string ListingOutsideShots() const { return TreeListing(parent_.path(), "tree/shots"); }

  // Runs `line` as the script's second line, the shots going to `--shots`
  // (or, with `inShots`, to the current folder, which is then the shots folder).
  ReplayRun Run(const std::string& line, bool inShots = false) const {
    const std::string options = "--data " + ShellQuoted(data().string()) +
                                (inShots ? std::string() : " --shots " + ShellQuoted(shots().string()));
    return RunReplayTool(tools_.path(), "state\n" + line + "\n", options, inShots ? shots() : fs::path());
  }

 private:
  void Build() const {
    WriteFixtureContent(data());
    parent_.Write("tree/victim.png", "a file the script must not touch");
    parent_.Write("tree/secret.map", MapText(1, 1, {3}));
    IndexedImage dot{1, 1, {0}};
    parent_.Write("tree/shots/old.png", IndexedPngBytes(dot));
    fs::create_hard_link(shots() / "old.png", tree() / "kept.png");
    fs::create_directory(shots() / "sub");
    fs::create_symlink("../victim.png", shots() / "to-victim.png");
    fs::create_symlink("../made-through-a-link.png", shots() / "dangling.png");
    fs::create_directory_symlink("..", shots() / "out");
    fs::create_directory_symlink("sub", shots() / "inside");
  }

  TempFolder parent_;
  TempFolder tools_;  // the script and what the tool says, outside the tree
};

TEST(ScriptBounds, AHostileLineIsAScriptErrorAndTouchesNothing) {
  const ScratchTree scratch;
  struct Case {
    const char* what;
    std::string line;
  };
  const std::string tree = scratch.tree().string();
  const Case cases[] = {
      {"an absolute path to a file outside", "shot " + tree + "/victim.png"},
      {"an absolute path into the shots folder itself", "shot " + tree + "/shots/new.png"},
      {"a .. that leaves the folder", "shot ../victim.png"},
      {"a .. that leaves the tree", "shot ../../escaped.png"},
      {"a .. that stays inside", "shot sub/../new.png"},
      {"a . part", "shot ./new.png"},
      {"a link to a folder outside, on the way", "shot out/victim.png"},
      {"a link to a folder inside, on the way", "shot inside/new.png"},
      {"a link to a file outside as the name", "shot to-victim.png"},
      {"a dangling link as the name", "shot dangling.png"},
      {"a folder on the way that is missing", "shot missing/new.png"},
      {"a file on the way", "shot old.png/new.png"},
      {"no name", "shot"},
      {"only blanks", "shot    "},
      {"a trailing slash", "shot sub/"},
      {"a doubled slash", "shot sub//new.png"},
      {"a folder's name", "shot sub"},
      {"warp: an absolute path to a map file", "warp " + tree + "/secret.map 1 3 3"},
      {"warp: a system file", "warp /etc/passwd 1 3 3"},
      {"warp: a path leaving the data folder", "warp ..\\secret.map 1 3 3"},
      {"warp: a path leaving it through the maps folder", "warp maps\\..\\..\\secret.map 1 3 3"},
      {"warp: a file of the data folder that is no map", "warp font.dat 1 3 3"},
      {"warp: a map file the game does not name", "warp maps\\nofile.map 1 3 3"},
      {"warp: a game map spelt with a slash", "warp maps/town1.map 1 3 3"},
      {"warp: a folder", "warp maps 1 3 3"},
      {"warp: a trailing separator", "warp maps\\ 1 3 3"},
      {"warp: only blanks", "warp    "},
  };
  for (const Case& c : cases) {
    scratch.Rebuild();
    const std::string before = scratch.Listing();
    const ReplayRun run = scratch.Run(c.line);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_TRUE(run.errors.starts_with("marrowdeep-replay: line 2: ")) << c.what << ": " << run.errors;
    EXPECT_EQ(scratch.Listing(), before) << c.what;
  }
}

TEST(ScriptBounds, AWarpSaysTheSameWhetherTheFileExistsOrNot) {
  const ScratchTree tree;
  struct Pair {
    std::string existing, missing;  // the same length, so the messages line up
  };
  const Pair pairs[] = {
      {"font.dat", "fent.dat"},
      {"..\\secret.map", "..\\secrex.map"},
      {"/etc/passwd", "/etc/passwx"},
      {(tree.tree() / "victim.png").string(), (tree.tree() / "victix.png").string()},
  };
  for (const Pair& pair : pairs) {
    const ReplayRun existing = tree.Run("warp " + pair.existing + " 1 3 3");
    const ReplayRun missing = tree.Run("warp " + pair.missing + " 1 3 3");
    std::string said = existing.errors;
    said.replace(said.find(pair.existing), pair.existing.size(), pair.missing);
    EXPECT_EQ(said, missing.errors) << pair.existing;
    EXPECT_EQ(existing.status, missing.status) << pair.existing;
  }
}

TEST(ScriptBounds, AShotLandsInsideTheShotsFolder) {
  struct Case {
    const char* what;
    std::string line;
    bool inShots;      // the shots folder is the current one, with no --shots
    std::string file;  // where it lands, below the shots folder
  };
  const Case cases[] = {
      {"a plain name", "shot new.png", false, "new.png"},
      {"a name in an existing subfolder", "shot sub/new.png", false, "sub/new.png"},
      {"a PNG that is there, replaced", "shot old.png", false, "old.png"},
      {"the current folder when no --shots is given", "shot new.png", true, "new.png"},
  };
  for (const Case& c : cases) {
    const ScratchTree tree;
    const std::string outside = tree.ListingOutsideShots();
    const std::string old = ReadWholeFile(tree.shots() / "old.png");
    std::vector<fs::path> expected;
    for (const auto& entry : fs::recursive_directory_iterator(tree.shots())) expected.push_back(entry.path());
    if (!fs::exists(tree.shots() / c.file)) expected.push_back(tree.shots() / c.file);

    const ReplayRun run = tree.Run(c.line, c.inShots);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.errors;
    const std::string png = ReadWholeFile(tree.shots() / c.file);
    EXPECT_TRUE(png.starts_with("\x89PNG")) << c.what;
    EXPECT_NE(png, old) << c.what;
    // Nothing else in the shots folder: no temporary file is left over ...
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(tree.shots())) found.push_back(entry.path());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << c.what;
    // ... and nothing outside it, not even the hard link to the PNG replaced.
    EXPECT_EQ(tree.ListingOutsideShots(), outside) << c.what;
  }
}

TEST(ScriptBounds, TheShotsFolderMustBeThere) {
  const ScratchTree tree;
  const TempFolder tools;
  const std::string before = tree.Listing();
  const ReplayRun run = RunReplayTool(
      tools.path(), "shot new.png\n",
      "--data " + ShellQuoted(tree.data().string()) + " --shots " + ShellQuoted((tree.shots() / "missing").string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.errors.starts_with("marrowdeep-replay: no shots folder ")) << run.errors;
  EXPECT_EQ(tree.Listing(), before);
}

TEST(ScriptBounds, AWarpReadsTheGamesOwnMapsInAnyLetterCase) {
  const ScratchTree tree;
  const std::string before = tree.Listing();
  const ReplayRun run = tree.Run("warp maps\\TOWN2.MAP 3 21 16\nexpect AreaId 3\nexpect ViewY 21");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(tree.Listing(), before);

  // A map the game names that the data folder lacks ends in the game's own
  // report, as it would in play: the folder is the user's own.
  fs::remove(tree.data() / "maps" / "cave2.map");
  const ReplayRun missing = tree.Run("warp maps\\cave2.map 10 15 -7\nstate");
  EXPECT_EQ(missing.status, 0) << missing.errors;
  EXPECT_NE(missing.errors.find("File not found"), std::string::npos) << missing.errors;
}

}  // namespace
