// The loops paced by their music commands take as long in the terminal as
// on the headless clock: the terminal backend on a pseudo-terminal, whose
// other end a thread reads away as a terminal would, against the headless
// backend with the same keys.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "areas/area_record.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_backend.h"
#include "rpg/battle.h"
#include "rpg/progression.h"
#include "tests/support/fixture_content.h"
#include "tests/support/temp_folder.h"
#include "world/map_files.h"

namespace {

void PrepareTown(Game& g, const TempFolder& folder, int viewY, int viewX) {
  g.files.currentDirectory = folder.path();
  SetScreenMode(g, ModeGraphics256);
  InitVars(g);
  LoadTiles(g);
  LoadMap(g, "maps\\town1.map", 1, viewY, viewX, 1);
}

struct Durations {
  std::int64_t headless = 0;
  std::int64_t terminal = 0;
  std::int64_t framesSent = 0;
};

// The other end of the pseudo-terminal: reads whatever the game draws, and
// types the next key once the screen has been still for a moment, as a
// player answers a screen that waits. (Keys typed ahead all at once would
// not do: a key arriving while the same key still waits is dropped.)
class FakeTerminal {
 public:
  // `stall`: reads nothing for that long at first, as a slow link.
  FakeTerminal(int master, std::string keys, std::chrono::milliseconds stall)
      : master_(master), keys_(std::move(keys)), stall_(stall) {
    thread_ = std::thread([this] { Run(); });
  }
  ~FakeTerminal() {
    stop_ = true;
    thread_.join();
  }

 private:
  void Run() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kStill = std::chrono::milliseconds(100);
    std::size_t next = 0;
    char buffer[65536];
    const auto start = Clock::now();
    // A screen that never goes still on a loaded machine gets its key anyway.
    constexpr auto kLongest = std::chrono::seconds(2);
    auto lastEvent = start;
    auto lastKey = start;
    while (!stop_) {
      const auto now = Clock::now();
      if (next < keys_.size() && (now - lastEvent >= kStill || now - lastKey >= kLongest)) {
        if (write(master_, &keys_[next], 1) == 1) ++next;
        lastEvent = lastKey = Clock::now();
      }
      if (Clock::now() - start < stall_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        if (read(master_, buffer, sizeof buffer) <= 0) return;
        lastEvent = Clock::now();
      }
    }
  }

  int master_;
  std::string keys_;
  std::chrono::milliseconds stall_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

Durations Measure(int viewY, int viewX, const std::string& keys, const std::function<void(Game&)>& run,
                  std::chrono::milliseconds stall = std::chrono::milliseconds(0)) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  Durations d;
  {
    HeadlessBackend backend;
    Game g{backend};
    PrepareTown(g, folder, viewY, viewX);
    std::size_t next = 0;
    backend.onIdle = [&](Machine& m) {
      if (next < keys.size()) KeyPressed(m.keyboard, std::string(1, keys[next++]), 0, false);
    };
    const std::int64_t start = backend.NowMicros();
    run(g);
    d.headless = backend.NowMicros() - start;
  }
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 320;
  size.ws_row = 100;
  EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  std::string error;
  std::unique_ptr<Tty> tty = Tty::OpenOn(slave, error);
  EXPECT_NE(tty, nullptr) << error;
  if (!tty) return d;
  {
    FakeTerminal terminal(master, keys, stall);
    TerminalBackend backend(*tty, TerminalOptions{});
    Game g{backend};
    tty->Enter();
    PrepareTown(g, folder, viewY, viewX);
    const std::int64_t start = backend.NowMicros();
    run(g);
    d.terminal = backend.NowMicros() - start;
    d.framesSent = backend.framesSent();
    tty->Leave();
  }
  tty.reset();
  close(master);
  return d;
}

void ExpectSameLength(const Durations& d, std::int64_t expectedMicros) {
  EXPECT_GE(d.headless, expectedMicros * 9 / 10);
  EXPECT_LE(d.headless, expectedMicros * 12 / 10);
  EXPECT_GE(d.terminal, d.headless * 9 / 10) << "the effect must not vanish";
  // The keys come a tenth of a second after the screen stops (four at most).
  EXPECT_LE(d.terminal, d.headless * 2 + 2'000'000) << "a frame per drawing step, not per command";
  // At most 30 frames a second, and the effect shown while it runs.
  EXPECT_GT(d.framesSent, 5);
  EXPECT_LE(d.framesSent, d.terminal * 30 / 1'000'000 + 3);
}

TEST(TerminalPacedEffects, TheDeathCurtainTakesItsHundredAndFiftyFrames) {
  const Durations d = Measure(3, 3,
                              " \r"
                              "A\r",
                              [](Game& g) {
                                g.PlayerState.Hp = 0;
                                EXPECT_THROW(RunBattle(g, 1), NewGameAfterDeath);
                              });
  ExpectSameLength(d, 150 * kFrameMicros);
}

TEST(TerminalPacedEffects, TheInnsCirclesTakeTwoHundredFrames) {
  const Durations d = Measure(9, 8, "y ", [](Game& g) {
    g.TurnKey = " ";
    RunAreaScript(g);
    EXPECT_EQ(g.ViewY, 10) << "the night was spent";
  });
  ExpectSameLength(d, 200 * kFrameMicros);
}

TEST(TerminalPacedEffects, ATerminalThatTakesNothingLosesFramesNotTime) {
  auto inn = [](Game& g) {
    g.TurnKey = " ";
    RunAreaScript(g);
  };
  const Durations free = Measure(9, 8, "y ", inn);
  // The first second and a half nothing is read: the terminal's buffer fills
  // and the frames meanwhile are dropped, while the night takes its time.
  const Durations stalled = Measure(9, 8, "y ", inn, std::chrono::milliseconds(1500));
  ExpectSameLength(stalled, 200 * kFrameMicros);
  EXPECT_LT(stalled.framesSent, free.framesSent - 10);
}

}  // namespace
