// The loops paced by their music commands take as long in the terminal as
// on the headless clock: the terminal backend on a pseudo-terminal, whose
// other end a thread reads away as a terminal would, against the headless
// backend with the same keys. That terminal answers no question unless told
// to: the frames then go on once the wait for an answer runs out; told to,
// it takes synchronized output and answers each status question (late, if
// asked), and no frame may come before the answer to the one before.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game/game.h"
#include "platform/terminal/terminal_backend.h"
#include "testing/fixture_content.h"
#include "tests/support/paced_effects.h"
#include "tests/support/temp_folder.h"

namespace {

struct Durations {
  std::int64_t headless = 0;
  std::int64_t terminal = 0;
  std::int64_t framesSent = 0;
  int answersGiven = 0;
  std::size_t bytesBeforeAnswer = 0;  // received while an answer was owed
  int wholeFramesBegun = 0, wholeFramesEnded = 0;  // in synchronized output
};

// How the far end answers the status question after each frame.
struct Answering {
  bool answers = false;
  std::chrono::milliseconds delay{0};
};

// The other end of the pseudo-terminal: reads whatever the game draws, and
// types the next key once the screen has been still for a moment, as a
// player answers a screen that waits. (Keys typed ahead all at once would
// not do: a key arriving while the same key still waits is dropped.)
class FakeTerminal {
 public:
  // `stall`: reads nothing for that long at first, as a slow link.
  FakeTerminal(int master, std::string keys, std::chrono::milliseconds stall, Answering answering = {})
      : master_(master), keys_(std::move(keys)), stall_(stall), answering_(answering) {
    thread_ = std::thread([this] { Run(); });
  }
  ~FakeTerminal() { Finish(); }
  // Waits until everything sent so far is read and every question answered
  // (the game has stopped drawing), so that what the game sends as it leaves
  // comes after its last answer.
  void WaitUntilQuiet() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto quietSince = std::chrono::steady_clock::now();
    std::size_t seen = bytesRead_;
    while (std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (owed_ || bytesRead_ != seen) {
        seen = bytesRead_;
        quietSince = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(200)) {
        return;
      }
    }
  }
  // Reads what the game has written so far, then stops: the counts below are
  // then those of everything sent (the game's last writes block until they
  // are in the pseudo-terminal, so an empty poll means nothing is left).
  void Finish() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    char buffer[65536];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      if (answering_.answers) Heard(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
  }
  int answersGiven() const { return answersGiven_; }
  std::size_t bytesBeforeAnswer() const { return bytesBeforeAnswer_; }
  int wholeFramesBegun() const { return wholeFramesBegun_; }
  int wholeFramesEnded() const { return wholeFramesEnded_; }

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
      if (owed_ && Clock::now() - askedAt_ >= answering_.delay) {
        if (write(master_, "\x1b[0n", 4) == 4) ++answersGiven_;
        owed_ = false;
      }
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        lastEvent = Clock::now();
        bytesRead_ += static_cast<std::size_t>(n);
        if (answering_.answers) Heard(std::string_view(buffer, static_cast<std::size_t>(n)));
      }
    }
  }

  // Counts what comes while an answer is owed, notes each status question
  // and the frames shown whole, and answers that synchronized output is
  // taken.
  void Heard(std::string_view bytes) {
    for (const char b : bytes) {
      if (owed_) ++bytesBeforeAnswer_;
      recent_ = recent_.substr(recent_.size() < 16 ? 0 : 1) + b;
      if (recent_.ends_with("\x1b[5n")) {
        owed_ = true;
        askedAt_ = std::chrono::steady_clock::now();
      } else if (recent_.ends_with("\x1b[?2026$p")) {
        EXPECT_EQ(write(master_, "\x1b[?2026;2$y", 11), 11);
      } else if (recent_.ends_with("\x1b[?2026h")) {
        ++wholeFramesBegun_;
      } else if (recent_.ends_with("\x1b[?2026l")) {
        ++wholeFramesEnded_;
      }
    }
  }

  int master_;
  std::string keys_;
  std::chrono::milliseconds stall_;
  Answering answering_;
  std::atomic<bool> owed_{false};
  std::atomic<std::size_t> bytesRead_{0};
  std::chrono::steady_clock::time_point askedAt_;
  std::string recent_;  // the last bytes read
  std::atomic<int> wholeFramesBegun_{0}, wholeFramesEnded_{0};
  std::atomic<int> answersGiven_{0};
  std::atomic<std::size_t> bytesBeforeAnswer_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

Durations Measure(const PacedEffect& effect, std::chrono::milliseconds stall = std::chrono::milliseconds(0),
                  Answering answering = {}) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  Durations d;
  d.headless = HeadlessMicros(folder.path(), effect);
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
    FakeTerminal terminal(master, effect.keys, stall, answering);
    TerminalBackend backend(*tty, TerminalOptions{});
    Game g{backend};
    tty->Enter();
    PrepareTown(g, folder.path(), effect.viewY, effect.viewX);
    const std::int64_t start = backend.NowMicros();
    effect.run(g);
    d.terminal = backend.NowMicros() - start;
    d.framesSent = backend.framesSent();
    while (tty->Backlogged() && tty->Flush()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    terminal.WaitUntilQuiet();
    d.answersGiven = terminal.answersGiven();
    d.bytesBeforeAnswer = terminal.bytesBeforeAnswer();
    tty->Leave();
    terminal.Finish();
    d.wholeFramesBegun = terminal.wholeFramesBegun();
    d.wholeFramesEnded = terminal.wholeFramesEnded();
  }
  tty.reset();
  close(master);
  return d;
}

// As long as on the headless clock (the keys come a tenth of a second after
// the screen stops, four at most), at most 30 frames a second, and the effect
// shown while it runs.
void ExpectSameLengthAndFrames(const Durations& d, const PacedEffect& effect) {
  ExpectSameLength(d.headless, d.terminal, effect);
  EXPECT_GT(d.framesSent, 5);
  EXPECT_LE(d.framesSent, d.terminal * 30 / 1'000'000 + 3);
}

// On a terminal that answers at once.
TEST(TerminalPacedEffects, TheDeathCurtainTakesItsHundredAndFiftyFrames) {
  const PacedEffect curtain = DeathCurtain();
  ExpectSameLengthAndFrames(Measure(curtain, std::chrono::milliseconds(0), Answering{true}), curtain);
}

// On a terminal that never answers: frames go on once the first wait for an
// answer has run out (the fake terminal types blind meanwhile, which the
// night's keys allow).
TEST(TerminalPacedEffects, TheInnsCirclesTakeTwoHundredFrames) {
  const PacedEffect night = InnNight();
  ExpectSameLengthAndFrames(Measure(night), night);
}

TEST(TerminalPacedEffects, ATerminalThatTakesNothingLosesFramesNotTime) {
  const PacedEffect night = InnNight();
  const Answering atOnce{true};
  const Durations free = Measure(night, std::chrono::milliseconds(0), atOnce);
  // The first second and a half nothing is read (nor answered): the
  // terminal's buffer fills and the frames meanwhile are dropped, while the
  // night takes its time.
  const Durations stalled = Measure(night, std::chrono::milliseconds(1500), atOnce);
  ExpectSameLengthAndFrames(stalled, night);
  EXPECT_LT(stalled.framesSent, free.framesSent - 10);
}

TEST(TerminalPacedEffects, ATerminalThatAnswersLateGetsNoFrameBeforeItsAnswerAndEachWhole) {
  const PacedEffect night = InnNight();
  const Durations late = Measure(night, std::chrono::milliseconds(0), Answering{true, std::chrono::milliseconds(100)});
  ExpectSameLength(late.headless, late.terminal, night);
  EXPECT_GT(late.framesSent, 5);
  EXPECT_EQ(late.bytesBeforeAnswer, 0u);
  // Every frame but the last waited for its answer.
  EXPECT_GE(late.answersGiven, late.framesSent - 1);
  // The terminal said it takes synchronized output before the first frame
  // went out: every frame came whole.
  EXPECT_EQ(late.wholeFramesBegun, late.framesSent);
  EXPECT_EQ(late.wholeFramesEnded, late.framesSent);
}

}  // namespace
