// A session left off in the terminal (a hang-up in the turn loop, Ctrl+C
// inside a message box, inside a battle, during the death curtain) comes back
// at the next start as it was left, and its kept recording, breaks and all,
// replays to the same state. One that ended in a fatal error is kept aside,
// and --new starts afresh.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/cave_story.h"
#include "tests/support/replay_twin.h"
#include "tests/support/temp_folder.h"
#include "tests/terminal/terminal_game.h"
#include "tests/terminal/tmux_session.h"

namespace fs = std::filesystem;

namespace {

class TerminalResume : public ::testing::Test {
 protected:
  fs::path KeptFile() const { return state.path() / "marrowdeep" / "session.script"; }
  std::string Environment() const { return "XDG_STATE_HOME=" + Quoted(state.path().string()); }

  // The keys the kept recording holds.
  int RecordedKeys() const { return static_cast<int>(RecordedKeyNames(KeptFile()).size()); }

  // Sends one key by its tmux name and waits until the game has read it.
  void Press(TerminalGame& game, const std::string& key) {
    const int before = RecordedKeys();
    game.session().Send(key);
    ASSERT_TRUE(Eventually([&] { return RecordedKeys() > before; })) << key;
  }


  // The replay tool's answer to the kept recording and `more` after it: its
  // status, and its last state line. Its `shot` lines write into `scratch`.
  std::pair<int, std::string> Replay(const std::string& more = "") const {
    const fs::path script = scratch.Write("replay.script", ReadWholeFile(KeptFile()) + more);
    return StatusAndLastLine(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " --shots " +
                             Quoted(scratch.path().string()) + " " + Quoted(script.string()));
  }

  // The checks the last leave wrote into the kept recording: its comment and
  // the `expect` lines of the state where the program was left.
  std::vector<std::string> LastLeave() const {
    const std::string text = ReadWholeFile(KeptFile());
    std::size_t at = std::string::npos;
    for (const char* comment : {"# The state at the last key", "# The window was closed before"}) {
      const std::size_t found = text.rfind(comment);
      if (found != std::string::npos && (at == std::string::npos || found > at)) at = found;
    }
    std::vector<std::string> lines;
    if (at == std::string::npos) return lines;
    std::istringstream in(text.substr(at));
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("# check ")) lines.push_back(line);
    }
    return lines;
  }

  // How often the kept session was resumed.
  int Resumes() const {
    const std::string text = ReadWholeFile(KeptFile());
    int n = 0;
    for (std::size_t at = text.find("resumed in a terminal"); at != std::string::npos;
         at = text.find("resumed in a terminal", at + 1)) {
      ++n;
    }
    return n;
  }

  std::vector<fs::path> KeptAside() const {
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(state.path() / "marrowdeep")) {
      if (entry.path().filename().string().starts_with("session-kept-")) aside.push_back(entry.path());
    }
    return aside;
  }

  TempFolder state;
  TempFolder scratch;
};

TEST_F(TerminalResume, ComesBackAsLeftInTheTurnLoopAndInAMessageBoxAndReplaysWhole) {
  std::vector<std::string> steps;
  RgbImage left;
  {
    TerminalGame game(MARROWDEEP_TERM, Environment());
    ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
    for (const char* key : {"Space", "Enter", "A", "r", "i", "a", "Enter"}) Press(game, key);
    // The way to the townsman west of the start, as tmux names its keys.
    const fs::path script = scratch.Write("route.script", ReadWholeFile(KeptFile()) + "route 6 13\n");
    const std::string out =
        ShellOutput(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " + Quoted(script.string()));
    const std::size_t at = out.find("{\"route\":");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string route = out.substr(at, out.find('\n', at) - at);
    std::istringstream words(route.substr(route.find('[') + 1));
    for (std::string word; std::getline(words, word, '"');) {
      if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) continue;
      word[0] = static_cast<char>(std::toupper(word[0]));
      steps.push_back(word);
    }
    ASSERT_GE(steps.size(), 4u) << route;
    for (std::size_t i = 0; i < 2; ++i) Press(game, steps[i]);
    left = SettledPane(game);
    kill(game.Pid(), SIGHUP);
    ASSERT_TRUE(game.Ended());
  }
  const std::string inTown = Replay().second;
  ASSERT_NE(inTown.find("\"waiting\":[\"GameLoop\"]"), std::string::npos) << inTown << ReadWholeFile(KeptFile());

  // Back in the turn loop as left; on to the townsman, whose message is up
  // when Ctrl+C comes.
  {
    TerminalGame game(MARROWDEEP_TERM, Environment());
    EXPECT_TRUE(SettledPane(game) == left);
    ASSERT_NE(ReadWholeFile(KeptFile()).find("resumed in a terminal"), std::string::npos);
    for (std::size_t i = 2; i < steps.size(); ++i) Press(game, steps[i]);
    Press(game, "Space");
    left = SettledPane(game);
    game.session().Send("C-c");
    ASSERT_TRUE(game.Ended());
  }
  const std::string inMessage = Replay().second;
  ASSERT_NE(inMessage.find("\"waiting\":[\"GameLoop\",\"WaitKey\"]"), std::string::npos) << inMessage << ReadWholeFile(KeptFile());

  // Inside the message box as left; its key closes it.
  {
    TerminalGame game(MARROWDEEP_TERM, Environment());
    EXPECT_TRUE(SettledPane(game) == left);
    Press(game, "Space");
    game.session().Send("C-c");
    ASSERT_TRUE(game.Ended());
  }
  // Every leg's own checks of the state it left hold in one replay of the
  // whole: the legs after a resume went on from the very state left.
  const auto [status, last] = Replay();
  EXPECT_EQ(status, 0) << ReadWholeFile(KeptFile());
  EXPECT_NE(last.find("\"waiting\":[\"GameLoop\"]"), std::string::npos) << last;
}

// The leave-points of the story, each left in turn by a hang-up or Ctrl+C;
// after each the program is started again, compared with what was left, left
// at once (its state then must be the one it was left in, field for field),
// and started once more to play on. A program left while the death curtain
// falls comes back where the curtain ends, at the death screen: nothing
// between the last key and the next wait for one is part of the session.
TEST_F(TerminalResume, ComesBackAsLeftInsideABattleAndDuringTheDeathCurtainAndReplaysWhole) {
  RecordingTwin twin(REPLAY_TOOL, GAME_DIR, scratch.path().string());
  const CaveRouter stepTo = [&](CaveCell c) {
    return FirstStep(twin.Ask("route " + std::to_string(c.column) + " " + std::to_string(c.row) + "\n"));
  };
  auto follow = [&] { return ReadSeen(twin.Follow(WholeLines(ReadWholeFile(KeptFile())).text)); };
  // The screen a replay of the kept recording settles on, as its screenshot.
  auto replayedShot = [&] {
    RgbImage shot;
    std::string error;
    if (Replay("wait 0.1\nshot settled.png\n").first != 0 ||
        !ReadPng((scratch.path() / "settled.png").string(), shot, error)) {
      ADD_FAILURE() << "no screenshot of the replay " << error;
    }
    return shot;
  };
  auto game = std::make_unique<TerminalGame>(MARROWDEEP_TERM, Environment());
  ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
  CavePlayer player;
  Seen seen = follow();
  int leaves = 0;
  for (const CaveLeg& leg : CaveLegs()) {
    SCOPED_TRACE(leg.where);
    auto lastKeyRead = std::chrono::steady_clock::now();
    for (int keys = 0;; ++keys) {
      player.See(seen);
      if (leg.reached(seen, player)) break;
      ASSERT_LT(keys, 3000) << "the leg's end never came, at " << ChainText(seen.waiting);
      const std::string key = player.NextKey(seen, stepTo);
      ASSERT_FALSE(HasFailure()) << ChainText(seen.waiting);
      if (key.empty()) {
        // Standing on a way out: the game moves on by itself. The twin lets
        // a moment pass, and the next key reaches the game later than that.
        seen = ReadSeen(twin.Ask("wait 0.05\nstate\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        continue;
      }
      Press(*game, TmuxKey(key));
      lastKeyRead = std::chrono::steady_clock::now();
      seen = follow();
    }
    const bool hangUp = leaves++ % 2 == 0;
    auto leave = [&] {
      if (hangUp) {
        kill(game->Pid(), SIGHUP);
      } else {
        game->session().Send("C-c");
      }
      const bool ended = game->Ended();
      game.reset();
      return ended;
    };
    RgbImage left;
    if (leg.whileTheCurtainFalls) {
      // The blow's second, then about two seconds of curtain: left in them.
      std::this_thread::sleep_until(lastKeyRead + std::chrono::milliseconds(1600));
      ASSERT_TRUE(leave());
      ASSERT_EQ(LastLeave(),
                std::vector<std::string>{
                    "# The window was closed before the program was done with the last keys: no checks."})
          << "not left while the curtain fell";
      // Back where the curtain ends, as the replay of the session shows it.
      const RgbImage death = replayedShot();
      ASSERT_GT(death.width, 0);
      game = std::make_unique<TerminalGame>(MARROWDEEP_TERM, Environment());
      EXPECT_TRUE(ShowsPicture(*game, death));
      left = SettledPane(*game);
      kill(game->Pid(), SIGHUP);
      ASSERT_TRUE(game->Ended());
      game.reset();
    } else {
      // What is left is what the replay of the session shows there.
      const RgbImage shown = replayedShot();
      ASSERT_GT(shown.width, 0);
      EXPECT_TRUE(ShowsPicture(*game, shown));
      left = SettledPane(*game);
      ASSERT_TRUE(leave());
      const std::vector<std::string> checks = LastLeave();
      ASSERT_GT(checks.size(), 10u) << ReadWholeFile(KeptFile());
      // Back as left: the picture, then the state the resumed program was left in.
      const int resumes = Resumes();
      game = std::make_unique<TerminalGame>(MARROWDEEP_TERM, Environment());
      EXPECT_TRUE(SettledPane(*game) == left);
      ASSERT_TRUE(Eventually([&] { return Resumes() > resumes; }));
      kill(game->Pid(), SIGHUP);
      ASSERT_TRUE(game->Ended());
      game.reset();
      EXPECT_EQ(LastLeave(), checks) << "the resumed state differs from the one left";
    }
    // Once more, to play on.
    game = std::make_unique<TerminalGame>(MARROWDEEP_TERM, Environment());
    EXPECT_TRUE(SettledPane(*game) == left);
    seen = follow();
    ASSERT_FALSE(seen.waiting.empty()) << "the twin refused the kept session:\n" << ReadWholeFile(KeptFile());
  }
  game->session().Send("C-c");
  ASSERT_TRUE(game->Ended());
  // Every leg's checks of the state it was left in hold in one replay of the
  // whole, breaks and all, up to the last leg's state and screen.
  const auto [status, last] = Replay();
  EXPECT_EQ(status, 0) << ReadWholeFile(KeptFile());
  EXPECT_NE(last.find("\"waiting\":[\"GameLoop\"]"), std::string::npos) << last;
  EXPECT_NE(last.find("\"AreaId\":1,"), std::string::npos) << last;
  std::printf("the story: %d battles, the twin started %d times\n", player.battles(), twin.starts());
}

// Past the title into the first town, as Aria.
void StartANewGame(TerminalGame& game, const std::function<void(TerminalGame&, const std::string&)>& press) {
  for (const char* key : {"Space", "Enter", "A", "r", "i", "a", "Enter"}) press(game, key);
}

// A session that ends in a fatal error is put aside, whether the report's key
// ended it or the terminal went away while the report was up: the error does
// not come back at every start, which is a fresh game.
TEST_F(TerminalResume, ASessionEndedInAFatalErrorIsKeptAsideAndTheNextStartIsFresh) {
  // Data without the first town's map: a new game ends in "File not found".
  TempFolder data;
  fs::copy(GAME_DIR, data.path(), fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(data.path() / "maps" / "town1.map"));
  const std::string onData = "--data " + Quoted(data.path().string());
  const struct {
    const char* what;
    bool hangUp;
  } cases[] = {{"ended by the report's key", false}, {"left by a hang-up at the report", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(state.path() / "marrowdeep");
    std::string played;
    {
      TerminalGame game(MARROWDEEP_TERM, Environment(), kPaneColumns, kPaneRows, onData);
      ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
      StartANewGame(game, [&](TerminalGame& g, const std::string& key) { Press(g, key); });
      ASSERT_TRUE(Eventually([&] {
        return ReadWholeFile(game.folder() / "stderr").find("File not found in module") != std::string::npos;
      })) << ReadWholeFile(game.folder() / "stderr");
      // Only a key after the report's short pause counts.
      SettledPane(game);
      played = ReadWholeFile(KeptFile());
      if (c.hangUp) {
        kill(game.Pid(), SIGHUP);
      } else {
        game.session().Send("Space");
      }
      ASSERT_TRUE(game.Ended());
      EXPECT_NE(ReadWholeFile(game.folder() / "stderr").find("the session ended in a fatal error"), std::string::npos)
          << ReadWholeFile(game.folder() / "stderr");
    }
    const std::vector<fs::path> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadWholeFile(aside[0]).starts_with(played)) << "kept aside as it was played";
    EXPECT_FALSE(fs::exists(KeptFile()));
    {
      TerminalGame game(MARROWDEEP_TERM, Environment(), kPaneColumns, kPaneRows, onData);
      ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
      SettledPane(game);
      EXPECT_EQ(RecordedKeys(), 0);
      EXPECT_EQ(ReadWholeFile(game.folder() / "stderr").find("resumed"), std::string::npos)
          << ReadWholeFile(game.folder() / "stderr");
      game.session().Send("C-c");
      ASSERT_TRUE(game.Ended());
    }
    EXPECT_EQ(KeptAside().size(), 1u);
  }
}

TEST_F(TerminalResume, NewStartsAFreshGameAndKeepsTheOneLeftAside) {
  {
    TerminalGame game(MARROWDEEP_TERM, Environment());
    ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
    StartANewGame(game, [&](TerminalGame& g, const std::string& key) { Press(g, key); });
    kill(game.Pid(), SIGHUP);
    ASSERT_TRUE(game.Ended());
  }
  const std::string left = ReadWholeFile(KeptFile());
  {
    TerminalGame game(MARROWDEEP_TERM, Environment(), kPaneColumns, kPaneRows, "--new");
    ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
    SettledPane(game);
    EXPECT_EQ(RecordedKeys(), 0);
    const std::string errors = ReadWholeFile(game.folder() / "stderr");
    EXPECT_NE(errors.find("--new starts a fresh game"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("resumed"), std::string::npos) << errors;
    game.session().Send("C-c");
    ASSERT_TRUE(game.Ended());
  }
  const std::vector<fs::path> aside = KeptAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadWholeFile(aside[0]), left);
}

}  // namespace
