// A session played in the window (SDL's dummy driver, real time) with
// `--record`'s recorder attached replays headless to the same state and the
// same last screen, and the recording's own checks hold there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen_image.h"
#include "platform/sdl/sdl_backend.h"
#include "game/game.h"
#include "session/recording_lines.h"
#include "session/session_recorder.h"
#include "session/state_line.h"
#include "shell/program.h"
#include "tests/sdl/sdl_events.h"
#include "tests/support/temp_folder.h"
#include "tools/replay/replay_driver.h"
#include "tools/replay/route.h"

namespace {

bool Waits(const Game& g, std::string_view routine) {
  return std::find(g.waiting.begin(), g.waiting.end(), routine) != g.waiting.end();
}

// A player at the keyboard: at every empty poll with nothing typed ahead it
// presses the next key of its plan, answers what the game waits for, and
// fights (or flees from the worker while weak) until it has met two monsters
// and fought one; then it closes the window. A hasty player's keys come a
// little later from SDL's timer thread, and against the cave wall three at a
// time, so that some arrive while the game is still busy with the one before.
class Player {
 public:
  Player(Game& g, bool hasty) : g_(g), hasty_(hasty) {}
  ~Player() {
    while (inFlight_ > 0) SDL_Delay(1);  // the timers' batches refer to this
  }

  void AtIdle() {
    if (!g_.keyboard.buffer.empty() || inFlight_ > 0) return;
    if (++idles_ > 20000) return Close();  // a runaway session: the test fails below
    Decide();
    Send();
  }

  // What to press now.
  void Decide() {
    const bool battle = Waits(g_, "RunBattle");
    if (battle && !inBattle_) ++battles_;
    inBattle_ = battle;
    if (battle && g_.waiting.back() == "RunBattle") {
      const bool weak = g_.PlayerState.Level == 1 && g_.MonsterHp >= 20;
      if (!weak) fought_ = true;
      return Type(weak ? "2" : "1");
    }
    if (!g_.waiting.empty() && (g_.waiting.back() == "WaitKey" || g_.waiting.back() == "ReadKeyChar" ||
                                g_.waiting.back() == "DeathSequence")) {
      return Type(" ");
    }
    if (battles_ >= 2 && fought_ && !battle) return Close();
    if (g_.waiting.size() == 1 && g_.waiting.back() == "GameLoop") return Walk();
    if (Waits(g_, "TitleScreen") && !named_) {
      // The menu's New Game, then the name.
      if (g_.screen.mode == ModeGraphics256 && !asked_) {
        asked_ = true;
        return Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
      }
      if (asked_) {
        named_ = true;
        for (const char* c : {"A", "r", "i", "a"}) Type(c);
        return Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
      }
    }
  }

  int battles() const { return battles_; }
  bool fought() const { return fought_; }

 private:
  // The way to the gold caves, then steps against the cave's wall, each of
  // which may bring a monster.
  void Walk() {
    struct Leg {
      int area;
      int column;
      int row;
    };
    static constexpr Leg kLegs[] = {{1, 13, 30}, {2, 8, 10}, {2, 33, 5}};
    for (const Leg& leg : kLegs) {
      if (g_.AreaId != leg.area) continue;
      if (g_.AreaId == 2 && leg.column == 8 && g_.BridgeNoticeShown != 0) continue;
      const auto keys = RouteTo(g_, leg.column, leg.row);
      if (keys && !keys->empty()) return Arrow(keys->front());
    }
    const int presses = hasty_ && g_.AreaId == 4 ? 3 : 1;
    for (int i = 0; i < presses; ++i) {
      Arrow(g_.AreaId == 4 ? kKeyLeft : kKeyDown);
      if (i + 1 < presses) Cut();
    }
  }

  void Arrow(const std::string& key) {
    if (key == kKeyUp) Press(SDL_SCANCODE_UP, SDLK_UP);
    if (key == kKeyDown) Press(SDL_SCANCODE_DOWN, SDLK_DOWN);
    if (key == kKeyLeft) Press(SDL_SCANCODE_LEFT, SDLK_LEFT);
    if (key == kKeyRight) Press(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  }

  // The events of a decision, in batches sent one after the other.
  void Push(SDL_Event e) {
    if (batches_.empty()) batches_.emplace_back();
    batches_.back().push_back(e);
  }
  void Cut() { batches_.emplace_back(); }

  struct Batch {
    std::vector<SDL_Event> events;
    std::atomic<int>* inFlight;
  };
  static Uint32 SendLater(Uint32, void* param) {
    std::unique_ptr<Batch> batch(static_cast<Batch*>(param));
    for (SDL_Event& e : batch->events) SDL_PushEvent(&e);
    --*batch->inFlight;
    return 0;
  }
  void Send() {
    Uint32 delay = 3;
    for (std::vector<SDL_Event>& events : batches_) {
      if (events.empty()) continue;
      if (!hasty_) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        continue;
      }
      ++inFlight_;
      if (SDL_AddTimer(delay, SendLater, new Batch{std::move(events), &inFlight_}) == 0) std::abort();
      delay += 7;
    }
    batches_.clear();
  }
  void Press(SDL_Scancode scancode, SDL_Keycode keycode) {
    Push(sdltest::KeyDown(scancode, keycode));
    Push(sdltest::KeyUp(scancode, keycode));
  }
  void Type(const char* character) {
    const SDL_Keycode code = static_cast<unsigned char>(character[0]);
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(code);
    Push(sdltest::KeyDown(scancode, code));
    Push(sdltest::TextInput(character));
    Push(sdltest::KeyUp(scancode, code));
  }
  void Close() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

  Game& g_;
  const bool hasty_;
  std::vector<std::vector<SDL_Event>> batches_;
  std::atomic<int> inFlight_ = 0;
  int idles_ = 0;
  int battles_ = 0;
  bool fought_ = false;
  bool inBattle_ = false;
  bool asked_ = false;
  bool named_ = false;
};

class RecordedSession : public ::testing::TestWithParam<bool> {};

TEST_P(RecordedSession, ABattleSessionFromTheWindowReplaysToItsStateAndScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "session.script";

  std::string windowState;
  IndexedImage windowScreen;
  int battles = 0;
  bool fought = false;
  {
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
    ASSERT_NE(backend, nullptr) << error;
    auto game = std::make_unique<Game>(*backend);
    game->files.currentDirectory = GAME_DIR;
    auto recorder = SessionRecorder::Create(file, error);
    ASSERT_NE(recorder, nullptr) << error;
    recorder->Start(backend->MidnightOffsetMillis(), "the window", "0000000000000000");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    Player player(*game, GetParam());
    recorder->Listen(backend->session, *backend, *game);
    backend->session.idleBegan = [&, heard = backend->session.idleBegan](Machine& m) {
      heard(m);
      player.AtIdle();
    };
    ProgramEnd end;
    try {
      RunProgram(*game);
    } catch (const ProgramEnd& e) {
      end = e;
    }
    ASSERT_EQ(end.reason, EndReason::WindowClosed);
    recorder->Finish(*game, end);
    windowState = StateLine(*game, false, std::nullopt);
    windowScreen = RenderScreen(game->screen);
    battles = player.battles();
    fought = player.fought();
  }
  ASSERT_GE(battles, 2);
  ASSERT_TRUE(fought);

  const std::string script = ReadWholeFile(file);
  ASSERT_TRUE(script.starts_with("# clock ")) << script.substr(0, 200);
  EXPECT_NE(script.find("keys 1"), std::string::npos) << "the fight's keys are there";
  EXPECT_NE(script.find("expect screen "), std::string::npos);
  EXPECT_NE(script.find("expect PlayerState.Name \"Aria\""), std::string::npos);

  HeadlessBackend backend(ScriptStartOfDay(script));
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = GAME_DIR;
  std::istringstream in(script);
  std::ostringstream out;
  ReplayDriver driver(in, out);
  // An expectation that fails throws, with the line and what was there.
  EXPECT_EQ(ReplayProgram(*game, backend, driver, true), 0) << out.str();
  EXPECT_EQ(StateLine(*game, false, std::nullopt), windowState);
  const IndexedImage screen = RenderScreen(game->screen);
  EXPECT_EQ(screen.pixels, windowScreen.pixels);
  EXPECT_TRUE(std::equal(screen.palette.begin(), screen.palette.end(), windowScreen.palette.begin(),
                         [](const PaletteEntry& a, const PaletteEntry& b) {
                           return a.r == b.r && a.g == b.g && a.b == b.b;
                         }));
}

INSTANTIATE_TEST_SUITE_P(Players, RecordedSession, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& player) { return player.param ? "Hasty" : "Steady"; });

}  // namespace
