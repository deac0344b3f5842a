// The whole demo played through marrowdeep-term in tmux, from the title to the
// closing screen, as a player would: every key is chosen from what the game
// is doing at that moment. The terminal records the session (--record); the
// recording so far, replayed by the headless game (the twin), is what the
// player reads the game's state from, since battles come at random moments
// of the real clock. The pane must show what the twin renders at every new
// screen, and the finished recording must replay to the end it checks.
//
// The route is the whole-demo story's, written down again here as a player's
// notes: into the gold caves, the key from the trapped worker, fights beside
// the locked door until level 6 (with nights at the inn when hurt), and the
// Giant Snake.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen_image.h"
#include "tests/support/temp_folder.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/terminal_game.h"
#include "tools/replay/replay_driver.h"
#include "tools/replay/route.h"

namespace {

namespace fs = std::filesystem;

// The recording replayed from its start, stopped a moment after its last key
// (when the screen has settled, as the pane shows it), or at the end of the
// program.
struct Twin {
  explicit Twin(long long startOfDay) : backend(startOfDay), game(std::make_unique<Game>(backend)) {}
  HeadlessBackend backend;
  std::unique_ptr<Game> game;
  bool ended = false;
  // The routines waiting on the keyboard where the replay stopped (the game's
  // own chain is unwound by then).
  std::vector<std::string> waiting;
};

// The names in the "waiting" list of a state line.
std::vector<std::string> WaitingChain(const std::string& stateLine) {
  std::vector<std::string> chain;
  const std::size_t start = stateLine.rfind("\"waiting\":[");
  if (start == std::string::npos) return chain;
  const std::size_t end = stateLine.find(']', start);
  std::istringstream names(stateLine.substr(start + 11, end - start - 11));
  std::string name;
  while (std::getline(names, name, ',')) chain.push_back(name.substr(1, name.size() - 2));
  return chain;
}

std::unique_ptr<Twin> ReplayRecording(const std::string& recording) {
  auto twin = std::make_unique<Twin>(ScriptStartOfDay(recording));
  twin->game->files.currentDirectory = GAME_DIR;
  std::istringstream script(recording + "wait 0.1\n");
  std::ostringstream out;
  ReplayDriver driver(script, out);
  ReplayProgram(*twin->game, twin->backend, driver, false);
  twin->ended = out.str().find("\"ended\":true") != std::string::npos;
  twin->waiting = WaitingChain(out.str());
  return twin;
}

// The whole lines of the recording and how many keys they hold.
struct Recording {
  std::string text;
  int keys = 0;
};

Recording ReadRecording(const fs::path& file) {
  Recording r;
  const std::string all = ReadWholeFile(file);
  r.text = all.substr(0, all.rfind('\n') + 1);
  std::istringstream lines(r.text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("keys ")) continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    while (words >> word) ++r.keys;
  }
  return r;
}

using Chain = std::vector<std::string>;

struct Cell {
  int column, row;
};

// The player's mind: the next key, as tmux names it, for the game as it is.
class DemoPlayer {
 public:
  std::string NextKey(const Game& g, const Chain& waiting) {
    const std::string last = waiting.empty() ? std::string() : waiting.back();
    if (last != "InputLine") typed_ = 0;
    if (last != "RunBattle" && last != "ReadKeyChar") inBattle_ = false;
    if (waiting == Chain{"StartupSequence", "TitleScreen", "WaitKey"}) return "Space";
    if (last == "TitleScreen") return "Enter";  // New Game is lit
    if (last == "InputLine") return typed_ < kName.size() ? "-l " + std::string(1, kName[typed_++]) : "Enter";
    if (last == "AskYesNo") return "-l Y";  // a night at the inn
    if (last == "RunBattle") return BattleKey(g);
    if (last == "GameLoop") return MapKey(g);
    return "Space";  // a message box, the key after a blow, a level-up, the dark inn
  }

  int battles() const { return battles_; }
  int nights() const { return nights_; }

 private:
  static constexpr std::string_view kName = "Aria";

  std::string BattleKey(const Game& g) {
    if (!inBattle_) {
      inBattle_ = true;
      monsterHp_ = g.MonsterHp;
      ++battles_;
    }
    const PlayerRecord& p = g.PlayerState;
    const bool snake = monsterHp_ == 90;  // no running from it
    const bool deadWorker = monsterHp_ == 20;
    if (!snake && (p.Hp < 15 || (deadWorker && p.Level < 3))) return "-l 2";
    return "-l 1";
  }

  std::string MapKey(const Game& g) {
    const PlayerRecord& p = g.PlayerState;
    const bool ready = p.Level >= 6;  // strong enough for the snake
    const bool rest = p.Gold >= 10 && (p.Hp * 2 < p.MaxHp || (ready && p.Hp < p.MaxHp));
    switch (g.AreaId) {
      case 1:  // Kakariko: the inn, or the south gate
        if (!rest) return WalkTo(g, {13, 30});
        if (At(g, {18, 15})) {
          ++nights_;
          return "Space";
        }
        return WalkTo(g, {18, 15});
      case 2:  // the overworld, over the river gap: the town or the caves
        return WalkTo(g, rest ? Cell{7, 5} : Cell{33, 5});
      case 4:  // the gold caves
        if (p.HasKey == 0) return At(g, {23, 3}) ? "Space" : WalkTo(g, {23, 3});  // the trapped worker
        if (rest) return WalkTo(g, {37, 30});                                      // the way out
        if (ready) return At(g, {43, 10}) ? "Right" : WalkTo(g, {43, 10});         // the snake's lair
        // Beside the door, a wall on the left: a blocked step may bring a monster.
        return At(g, {36, 12}) ? "Left" : WalkTo(g, {36, 12});
      default: ADD_FAILURE() << "the route does not pass area " << g.AreaId; return "C-c";
    }
  }

  static bool At(const Game& g, Cell cell) {
    const MapCellPos hero = HeroCell(g);
    return hero.column == cell.column && hero.row == cell.row;
  }

  static std::string WalkTo(const Game& g, Cell cell) {
    const std::optional<std::vector<std::string>> route = RouteTo(g, cell.column, cell.row);
    if (!route || route->empty()) {
      ADD_FAILURE() << "no way to " << cell.column << " " << cell.row << " in area " << g.AreaId;
      return "C-c";
    }
    const std::string& key = route->front();
    return key == kKeyUp ? "Up" : key == kKeyDown ? "Down" : key == kKeyLeft ? "Left" : "Right";
  }

  std::size_t typed_ = 0;
  bool inBattle_ = false;
  int monsterHp_ = 0;
  int battles_ = 0;
  int nights_ = 0;
};

std::string ChainText(const Chain& chain) {
  std::string text;
  for (const std::string& name : chain) text += (text.empty() ? "" : ",") + name;
  return text;
}

TEST(TerminalInTmux, PlaysTheWholeDemo) {
  TempFolder folder;
  const fs::path recordingFile = folder.path() / "session.script";
  TerminalGame game(MARROWDEEP_TERM, "", kPaneColumns, kPaneRows, "--record " + Quoted(recordingFile.string()));
  ASSERT_TRUE(Eventually([&] { return fs::exists(recordingFile); }));

  DemoPlayer player;
  std::unique_ptr<Twin> twin = ReplayRecording(ReadRecording(recordingFile).text);
  std::string lastChain;
  int lastArea = -1;
  int keys = 0;
  int pictures = 0;
  constexpr int kMostKeys = 20'000;
  while (!twin->ended) {
    const Game& g = *twin->game;
    // Every new screen, and now and then a step, as the pane shows it.
    const std::string chain = ChainText(twin->waiting);
    if (chain != lastChain || g.AreaId != lastArea || keys % 50 == 0) {
      ASSERT_TRUE(ShowsPicture(game, ToRgb(RenderScreen(g.screen)))) << "after " << keys << " keys, at " << chain;
      ++pictures;
    }
    lastChain = chain;
    lastArea = g.AreaId;

    const std::string key = player.NextKey(g, twin->waiting);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_LT(keys, kMostKeys) << "the demo did not end";
    game.session().Send(key);
    ++keys;
    Recording recording;
    ASSERT_TRUE(Eventually(
        [&] {
          recording = ReadRecording(recordingFile);
          return recording.keys >= keys;
        },
        20, 2))
        << "key " << keys << " (" << key << ") was not read, at " << chain;
    ASSERT_EQ(recording.keys, keys);
    twin = ReplayRecording(recording.text);
  }

  // The closing screen, until a key.
  const Game& g = *twin->game;
  EXPECT_EQ(g.PlayerState.SnakeSlain, 1);
  ASSERT_TRUE(ShowsPicture(game, ToRgb(RenderScreen(g.screen))));
  game.session().Send("Space");
  game.ExpectRestored();
  EXPECT_EQ(game.ExitStatus(), 0);
  EXPECT_NE(game.session().CaptureText().find("Thanks for playing the Demo version of Marrowdeep"), std::string::npos);

  // The finished recording checks the end it reached: the state and the
  // screen's fingerprint.
  const std::string recording = ReadWholeFile(recordingFile);
  EXPECT_NE(recording.find("expect ended true"), std::string::npos);
  EXPECT_EQ(std::system((std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " +
                         Quoted(recordingFile.string()) + " >/dev/null")
                            .c_str()),
            0);
  std::printf("the whole demo: %d keys, %d battles, %d nights at the inn, %d pictures compared, level %d\n", keys,
              player.battles(), player.nights(), pictures, g.PlayerState.Level);
}

}  // namespace
