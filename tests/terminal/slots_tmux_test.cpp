// The save slots in the terminal: F2 saves the session, F4 loads it back
// after playing on, in the same run and after a restart, even when the save
// was made in the middle of a timed animation; an empty or a refused slot
// leaves the game as it is. The game never reads the slot keys.
#include <signal.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/terminal/terminal_game.h"
#include "tests/terminal/tmux_session.h"

namespace fs = std::filesystem;

namespace {

class TerminalSlots : public ::testing::Test {
 protected:
  fs::path Folder() const { return state.path() / "marrowdeep"; }
  fs::path KeptFile() const { return Folder() / "session.script"; }
  fs::path Slot(int n) const { return Folder() / ("slot-" + std::to_string(n) + ".script"); }
  std::string Environment() const { return "XDG_STATE_HOME=" + Quoted(state.path().string()); }

  // The key names the kept recording holds.
  std::vector<std::string> RecordedKeys() const { return RecordedKeyNames(KeptFile()); }

  // Sends one key by its tmux name and waits until the game has read it.
  void Press(TerminalGame& game, const std::string& key) {
    const std::size_t before = RecordedKeys().size();
    game.session().Send(key);
    ASSERT_TRUE(Eventually([&] { return RecordedKeys().size() > before; })) << key;
  }

  // Sends a slot key and waits for the terminal's title to say `told`.
  static void SlotKey(TerminalGame& game, const std::string& key, const std::string& told) {
    game.session().Send(key);
    EXPECT_TRUE(Eventually([&] { return game.session().Format("#{pane_title}").find(told) != std::string::npos; }))
        << key << " said " << game.session().Format("#{pane_title}");
  }


  // The replay tool's last state line for `script`, and its status.
  std::pair<int, std::string> Replay(const std::string& script) const {
    const fs::path file = scratch.Write("replay.script", script);
    return StatusAndLastLine(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " + Quoted(file.string()));
  }

  // The arrow keys (as tmux names them) from where the kept session stands
  // to the cell (column, row) of the map.
  std::vector<std::string> RouteTo(int column, int row) const {
    const fs::path script =
        scratch.Write("route.script",
                      ReadWholeFile(KeptFile()) + "route " + std::to_string(column) + " " + std::to_string(row) + "\n");
    const std::string out =
        ShellOutput(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " + Quoted(script.string()));
    const std::size_t at = out.find("{\"route\":");
    std::vector<std::string> steps;
    if (at == std::string::npos) return steps;
    const std::string route = out.substr(at, out.find('\n', at) - at);
    std::istringstream words(route.substr(route.find('[') + 1));
    for (std::string word; std::getline(words, word, '"');) {
      if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) continue;
      word[0] = static_cast<char>(std::toupper(word[0]));
      steps.push_back(word);
    }
    return steps;
  }

  // Past the title into the first town as the hero Aria; the slot keys
  // pressed at the name prompt are not part of the name.
  void IntoTown(TerminalGame& game) {
    ASSERT_TRUE(Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }));
    for (const char* key : {"Space", "Enter", "A", "r"}) Press(game, key);
    SlotKey(game, "F7", "slot 2: empty");
    SlotKey(game, "F6", "slot 1: empty");
    for (const char* key : {"i", "a", "Enter"}) Press(game, key);
    const std::vector<std::string> keys = RecordedKeys();
    EXPECT_EQ(keys, (std::vector<std::string>{"space", "enter", "A", "r", "i", "a", "enter"}));
  }

  TempFolder state;
  TempFolder scratch;
};

TEST_F(TerminalSlots, ASaveLoadsAfterPlayingOnAndAfterARestart) {
  RgbImage saved;
  std::string slot;
  {
    TerminalGame game(MARROWDEEP_TERM, Environment());
    IntoTown(game);
    const std::vector<std::string> steps = RouteTo(6, 13);
    ASSERT_GE(steps.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) Press(game, steps[i]);
    saved = SettledPane(game);
    SlotKey(game, "F2", "saved in slot 1");
    slot = ReadWholeFile(Slot(1));
    EXPECT_EQ(fs::status(Slot(1)).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadWholeFile(KeptFile()).starts_with(slot)) << "the session as the kept file holds it";

    // Played on, into the townsman's message; the load brings the save back.
    for (std::size_t i = 2; i < steps.size(); ++i) Press(game, steps[i]);
    Press(game, "Space");
    EXPECT_FALSE(SettledPane(game) == saved);
    SlotKey(game, "F4", "loaded slot 1");
    EXPECT_TRUE(SettledPane(game) == saved);
    const std::string kept = ReadWholeFile(KeptFile());
    EXPECT_TRUE(kept.starts_with(slot)) << kept;
    EXPECT_NE(kept.find("loaded from slot 1 in a terminal"), std::string::npos) << kept;
    // The loaded game plays on: one step, then the program hangs up.
    Press(game, steps[2]);
    kill(game.Pid(), SIGHUP);
    ASSERT_TRUE(game.Ended());
  }
  // The kept session is the loaded game; it replays whole, and comes back
  // at the next start, where the slot loads again.
  const auto [status, last] = Replay(ReadWholeFile(KeptFile()));
  EXPECT_EQ(status, 0) << ReadWholeFile(KeptFile());
  EXPECT_NE(last.find("\"waiting\":[\"GameLoop\"]"), std::string::npos) << last;
  {
    TerminalGame game(MARROWDEEP_TERM, Environment());
    EXPECT_FALSE(SettledPane(game) == saved) << "resumed one step on from the load";
    SlotKey(game, "F4", "loaded slot 1");
    EXPECT_TRUE(SettledPane(game) == saved);
    game.session().Send("C-c");
    ASSERT_TRUE(game.Ended());
  }
  EXPECT_EQ(ReadWholeFile(Slot(1)), slot) << "loading leaves the slot as it was";
}

// The night at the inn: "y" starts the circles, a timed animation with no
// key read until its end; a save made during it holds "y" and loads to the
// black screen at its end, where the saving game next waited for a key.
TEST_F(TerminalSlots, ASaveInTheMiddleOfAnAnimationLoadsWhereItEnds) {
  TerminalGame game(MARROWDEEP_TERM, Environment());
  IntoTown(game);
  for (const std::string& step : RouteTo(18, 15)) Press(game, step);
  Press(game, "Space");
  Press(game, "y");
  SlotKey(game, "F2", "saved in slot 1");
  const std::string slot = ReadWholeFile(Slot(1));
  ASSERT_EQ(ReadWholeFile(KeptFile()), slot) << "nothing was read since the y";
  EXPECT_NE(slot.rfind("keys y\n"), std::string::npos) << slot;
  const RgbImage atTheEnd = SettledPane(game);
  const auto [status, inSlot] = Replay(slot);
  EXPECT_EQ(status, 0) << slot;
  EXPECT_NE(inSlot.find("\"WaitKey\"]"), std::string::npos) << inSlot;

  Press(game, "Space");
  Press(game, "Down");
  EXPECT_FALSE(SettledPane(game) == atTheEnd);
  SlotKey(game, "F4", "loaded slot 1");
  EXPECT_TRUE(SettledPane(game) == atTheEnd);
  game.session().Send("C-c");
  ASSERT_TRUE(game.Ended());
  // The loaded game's own check of where it was left is the slot's end.
  const std::string kept = ReadWholeFile(KeptFile());
  const auto [keptStatus, inKept] = Replay(kept);
  EXPECT_EQ(keptStatus, 0) << kept;
  EXPECT_EQ(inKept, inSlot);
}

TEST_F(TerminalSlots, AnEmptyOrRefusedSlotLeavesTheGameAsItIs) {
  TerminalGame game(MARROWDEEP_TERM, Environment());
  IntoTown(game);
  // A slot whose version line was edited: its check fails.
  const std::string played = ReadWholeFile(KeptFile());
  std::string foreign = played;
  foreign.replace(foreign.find("# version "),
                  foreign.find('\n', foreign.find("# version ")) - foreign.find("# version "), "# version 0.1");
  const fs::path slot2 = Slot(2);
  fs::create_directories(slot2.parent_path());
  {
    std::ofstream out(slot2);
    out << foreign;
  }
  const RgbImage before = SettledPane(game);
  SlotKey(game, "F6", "slot 1: empty");  // no slot before the first
  SlotKey(game, "F4", "slot 1 is empty");
  SlotKey(game, "F7", "slot 2: saved ");
  SlotKey(game, "F4", "slot 2 is not loaded");
  EXPECT_TRUE(SettledPane(game) == before);
  EXPECT_EQ(ReadWholeFile(slot2), foreign) << "left where it is";
  // The game goes on from where it was.
  Press(game, "Down");
  EXPECT_FALSE(SettledPane(game) == before);
  game.session().Send("C-c");
  ASSERT_TRUE(game.Ended());
  EXPECT_TRUE(ReadWholeFile(KeptFile()).starts_with(played));
}

}  // namespace
