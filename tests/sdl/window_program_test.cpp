// The window's program started as a player starts it, on SDL's dummy driver:
// a recording's name that is taken or cannot be made, and a data folder that
// is none or holds nothing of the game, stop it before the settings are
// touched or a window opens; a game folder that lacks one file still starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/fixture_content.h"
#include "tests/sdl/window_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowProgram, RefusesATakenRecordingNameOrAFolderWithoutTheGameBeforeAnyWindow) {
  TempFolder folder;
  const fs::path& at = folder.path();
  const fs::path kept = folder.Write("kept.script", "a session of mine\n");
  folder.Write("unrelated/notes.txt", "shopping\n");
  folder.Write("unrelated/tiles", "a file, not the tiles folder\n");
  fs::create_directories(at / "unrelated" / "photos");
  const fs::path link = at / "link.script", dangling = at / "dangling.script", empty = at / "empty";
  const fs::path unrelated = at / "unrelated", uncreatable = at / "no-folder" / "s.script", missing = at / "missing";
  fs::create_symlink(kept, link);
  fs::create_symlink(at / "nowhere.script", dangling);
  fs::create_directories(empty);
  const std::string taken = " already exists; name a new file";
  const std::string noGameFiles = " is no game folder: it has none of font.dat, zq.pal, tiles/, images/logo.gif, maps/";

  struct Case {
    std::string option;
    fs::path value;
    std::string error;  // the one line on standard error
  };
  const Case cases[] = {
      {"--record", kept, "--record: " + kept.string() + taken},
      {"--record", link, "--record: " + link.string() + taken},
      {"--record", dangling, "--record: " + dangling.string() + taken},
      {"--record", empty, "--record: " + empty.string() + taken},
      {"--record", uncreatable, "--record: cannot write " + uncreatable.string() + ": No such file or directory"},
      {"--data", empty, "--data: " + empty.string() + noGameFiles},
      {"--data", unrelated, "--data: " + unrelated.string() + noGameFiles},
      {"--data", kept, "--data: " + kept.string() + " is not a folder"},
      {"--data", missing, "--data: " + missing.string() + " is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.value.string());
    TempFolder home;
    // --fullscreen is a choice that a run which got as far as the settings
    // writes down; --count-presents a line for every picture a window shows.
    WindowProgram program(home.path(), {c.option, c.value.string(), "--fullscreen", "--count-presents"});
    // A window on the dummy display would wait for a key until stopped.
    EXPECT_EQ(program.Ended(30), std::optional<int>(2));
    EXPECT_EQ(program.Errors(), "marrowdeep: " + c.error + "\n");
    EXPECT_FALSE(fs::exists(home.path() / ".config" / "marrowdeep" / "settings.conf"));
  }
  EXPECT_EQ(ReadWholeFile(kept), "a session of mine\n");
  EXPECT_FALSE(fs::exists(at / "nowhere.script"));
  EXPECT_TRUE(fs::is_symlink(dangling));
}

TEST(WindowProgram, AGameFolderWithoutOneFileStartsAndReportsItAndARecordingIsThePlayersAlone) {
  TempFolder folder;
  const fs::path game = folder.path() / "game";
  WriteFixtureContent(game);
  fs::remove(game / "font.dat");
  const fs::path recording = folder.path() / "session.script";
  // The file's mode must come from the program, not from the mask.
  const mode_t mask = umask(022);
  WindowProgram program(folder.path(), {"--data", game.string(), "--record", recording.string()});
  umask(mask);
  // The game's own report of the file, made once it has started.
  const std::string report = "marrowdeep: cannot open " + (game / "font.dat").string() + ": No such file";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (program.Errors().find(report) == std::string::npos && !program.Ended(0) &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(program.Ended(0), std::nullopt) << "it waits on its error screen";
  EXPECT_NE(program.Errors().find(report), std::string::npos) << program.Errors();
  EXPECT_TRUE(ReadWholeFile(recording).starts_with("# clock "));
  struct stat status {};
  ASSERT_EQ(stat(recording.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
