// A session left off in the terminal (a hang-up in the turn loop, Ctrl+C
// inside a message box) comes back at the next start as it was left, and
// its kept recording, breaks and all, replays to the same state.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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
  int RecordedKeys() const {
    std::istringstream in(ReadWholeFile(KeptFile()));
    int keys = 0;
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("keys ")) continue;
      std::istringstream words(line.substr(5));
      for (std::string word; words >> word;) ++keys;
    }
    return keys;
  }

  // Sends one key by its tmux name and waits until the game has read it.
  void Press(TerminalGame& game, const std::string& key) {
    const int before = RecordedKeys();
    game.session().Send(key);
    ASSERT_TRUE(Eventually([&] { return RecordedKeys() > before; })) << key;
  }

  // The picture the pane shows once it has stopped changing (as seen: the
  // colour of a blank's unused half does not count).
  static RgbImage SettledPane(TerminalGame& game) {
    RgbImage last;
    EXPECT_TRUE(Eventually(
        [&] {
          const RgbImage now = PanePicture(game.Cells(), 320, 200);
          const bool same = now == last;
          last = now;
          return same;
        },
        20, 400));
    return last;
  }

  // The replay tool's answer to the kept recording and `more` after it: its
  // status, and its last state line.
  std::pair<int, std::string> Replay(const std::string& more = "") const {
    const fs::path script = scratch.Write("replay.script", ReadWholeFile(KeptFile()) + more);
    const std::string out = ShellOutput(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " +
                                        Quoted(script.string()) + "; echo status $?");
    const std::size_t status = out.rfind("status ");
    if (status == std::string::npos || status == 0) return {-1, out};
    const std::size_t lineEnd = status - 1;
    const std::size_t lineStart = lineEnd == 0 ? std::string::npos : out.rfind('\n', lineEnd - 1);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    return {std::stoi(out.substr(status + 7)), out.substr(from, lineEnd - from)};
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

}  // namespace
