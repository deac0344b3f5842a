// The whole demo played through marrowdeep-term in tmux, from the title to the
// closing screen, as a player would: every key is chosen from what the game
// is doing at that moment. The terminal records the session (--record), and
// the recording is fed as it grows to the replay tool (the twin), whose state
// lines are what the player reads, since battles come at random moments of
// the real clock. Now and then, and at every new area, the pane must show
// what a fresh replay of the recording renders once its screen has settled;
// the finished recording must replay to the end it checks.
//
// The route is the whole-demo story's, written down again here as a player's
// notes: into the gold caves, the key from the trapped worker, fights beside
// the locked door until level 6 (with nights at the inn when hurt), and the
// Giant Snake.
//
// MARROWDEEP_TERM_PROGRAM names another program to play, for instance a
// script that starts the game over `ssh -t localhost`.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/view_position.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen_image.h"
#include "session/recording_lines.h"
#include "tests/support/replay_twin.h"
#include "tests/support/temp_folder.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/terminal_game.h"
#include "session/recording_words.h"
#include "tools/replay/replay_driver.h"

namespace {

namespace fs = std::filesystem;

using Recording = RecordingSoFar;

Recording ReadRecording(const fs::path& file) { return WholeLines(ReadWholeFile(file)); }

// The recording replayed afresh and left to settle a moment after its last
// key, as the pane shows it.
RgbImage SettledScreen(const std::string& recording) {
  HeadlessBackend backend(ScriptStartOfDay(recording));
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = GAME_DIR;
  std::istringstream script(recording + "wait 0.1\n");
  std::ostringstream out;
  ReplayDriver driver(script, out);
  ReplayProgram(*game, backend, driver, false);
  return ToRgb(RenderScreen(game->screen));
}

// --- the player --------------------------------------------------------------

struct Cell {
  int column, row;
};

// The way to a cell, as the twin finds it: the first step, as tmux names it.
// Nothing when the hero stands there already.
using Router = std::function<std::string(Cell)>;

// The player's mind: the next key, as tmux names it, for the game as it is.
class DemoPlayer {
 public:
  std::string NextKey(const Seen& s, const Router& stepTo) {
    const std::string last = s.waiting.empty() ? std::string() : s.waiting.back();
    if (last != "InputLine") typed_ = 0;
    if (last != "RunBattle" && last != "ReadKeyChar") inBattle_ = false;
    if (s.waiting == Chain{"StartupSequence", "TitleScreen", "WaitKey"}) return "Space";
    if (last == "TitleScreen") return "Enter";  // New Game is lit
    if (last == "InputLine") return typed_ < kName.size() ? "-l " + std::string(1, kName[typed_++]) : "Enter";
    if (last == "AskYesNo") return "-l Y";  // a night at the inn
    if (last == "RunBattle") return BattleKey(s);
    if (last == "GameLoop") return MapKey(s, stepTo);
    return "Space";  // a message box, the key after a blow, a level-up, the dark inn
  }

  int battles() const { return battles_; }
  int nights() const { return nights_; }

 private:
  static constexpr std::string_view kName = "Aria";

  std::string BattleKey(const Seen& s) {
    if (!inBattle_) {
      inBattle_ = true;
      monsterHp_ = s.monsterHp;
      ++battles_;
    }
    const bool snake = monsterHp_ == 90;  // no running from it
    const bool deadWorker = monsterHp_ == 20;
    if (!snake && (s.hp < 15 || (deadWorker && s.level < 3))) return "-l 2";
    return "-l 1";
  }

  std::string MapKey(const Seen& s, const Router& stepTo) {
    const bool ready = s.level >= 6;  // strong enough for the snake
    const bool rest = s.gold >= 10 && (s.hp * 2 < s.maxHp || (ready && s.hp < s.maxHp));
    const MapCellPos hero = YX(s.viewY, s.viewX).HeroCell();
    auto at = [&](Cell c) { return hero.column == c.column && hero.row == c.row; };
    switch (s.area) {
      case 1:  // Kakariko: the inn, or the south gate
        if (!rest) return stepTo({13, 30});
        if (at({18, 15})) {
          ++nights_;
          return "Space";
        }
        return stepTo({18, 15});
      case 2:  // the overworld, over the river gap: the town or the caves
        return stepTo(rest ? Cell{7, 5} : Cell{33, 5});
      case 4:  // the gold caves
        if (s.hasKey == 0) return at({23, 3}) ? "Space" : stepTo({23, 3});  // the trapped worker
        if (rest) return stepTo({37, 30});                                   // the way out
        if (ready) return at({43, 10}) ? "Right" : stepTo({43, 10});         // the snake's lair
        // Beside the door, a wall on the left: a blocked step may bring a monster.
        return at({36, 12}) ? "Left" : stepTo({36, 12});
      default: ADD_FAILURE() << "the route does not pass area " << s.area; return "C-c";
    }
  }

  std::size_t typed_ = 0;
  bool inBattle_ = false;
  int monsterHp_ = 0;
  int battles_ = 0;
  int nights_ = 0;
};

TEST(TerminalInTmux, PlaysTheWholeDemo) {
  TempFolder folder;
  const fs::path recordingFile = folder.path() / "session.script";
  const char* program = std::getenv("MARROWDEEP_TERM_PROGRAM");
  TerminalGame game(program != nullptr && *program != '\0' ? program : MARROWDEEP_TERM, "", kPaneColumns, kPaneRows,
                    "--record " + Quoted(recordingFile.string()));
  // The recording's header is written before the game starts.
  ASSERT_TRUE(Eventually([&] { return ReadRecording(recordingFile).text.find("after the start") != std::string::npos; }));
  Recording recording = ReadRecording(recordingFile);
  RecordingTwin twin(REPLAY_TOOL, GAME_DIR);
  auto follow = [&](const Recording& r) { return ReadSeen(twin.Follow(r.text)); };
  const Router stepTo = [&](Cell c) -> std::string {
    const std::string answer = twin.Ask("route " + std::to_string(c.column) + " " + std::to_string(c.row) + "\n");
    if (answer == R"({"route":null})") {
      ADD_FAILURE() << "no way to " << c.column << " " << c.row;
      return "C-c";
    }
    // Standing on a way out: the game moves on by itself.
    const std::vector<std::string> route = ListField(answer, "route");
    if (route.empty()) return "";
    std::string key = route.front();
    key[0] = static_cast<char>(std::toupper(key[0]));
    return key;
  };

  DemoPlayer player;
  Seen seen = follow(recording);
  int lastArea = -1;
  int keys = 0;
  int lastPicture = -1000;
  int pictures = 0;
  int pauses = 0;
  constexpr int kMostKeys = 20'000;
  while (!seen.ended) {
    // Every new area, and a new screen now and then, as the pane shows it.
    if (seen.area != lastArea || keys - lastPicture >= 60) {
      ASSERT_TRUE(ShowsPicture(game, SettledScreen(recording.text)))
          << "after " << keys << " keys, at " << ChainText(seen.waiting);
      lastPicture = keys;
      ++pictures;
    }
    lastArea = seen.area;

    const std::string key = player.NextKey(seen, stepTo);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_LT(keys, kMostKeys) << "the demo did not end";
    if (key.empty()) {
      // No key: the twin lets a moment pass, and the next key reaches the
      // game later than that moment, so that the twin's clock stays behind
      // the game's.
      ASSERT_LT(++pauses, 100) << "the game does not move on by itself";
      seen = ReadSeen(twin.Ask("wait 0.05\nstate\n"));
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      continue;
    }
    game.session().Send(key);
    ++keys;
    ASSERT_TRUE(Eventually(
        [&] {
          recording = ReadRecording(recordingFile);
          return recording.keys >= keys;
        },
        20, 2))
        << "key " << keys << " (" << key << ") was not read, at " << ChainText(seen.waiting);
    ASSERT_EQ(recording.keys, keys);
    seen = follow(recording);
  }

  // The closing screen, until a key.
  EXPECT_EQ(seen.snakeSlain, 1);
  ASSERT_TRUE(ShowsPicture(game, SettledScreen(recording.text)));
  game.session().Send("Space");
  game.ExpectRestored();
  EXPECT_EQ(game.ExitStatus(), 0);
  EXPECT_NE(game.session().CaptureText().find("Thanks for playing the Demo version of Marrowdeep"), std::string::npos);

  // The finished recording checks the end it reached: the state and the
  // screen's fingerprint.
  const std::string finished = ReadWholeFile(recordingFile);
  EXPECT_NE(finished.find("expect ended true"), std::string::npos);
  EXPECT_EQ(std::system((std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " +
                         Quoted(recordingFile.string()) + " >/dev/null")
                            .c_str()),
            0);
  std::printf(
      "the whole demo: %d keys, %d battles, %d nights at the inn, level %d; %d pictures compared; the twin "
      "restarted %d times; %d pauses\n",
      keys, player.battles(), player.nights(), seen.level, pictures, twin.starts() - 1, pauses);
}

}  // namespace
