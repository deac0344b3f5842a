// The save slots in the window: the window's program (its run, RunLive, on
// the SDL backend with SDL's dummy driver, in a scratch home) is played by a
// player on another thread who sends SDL's events. A save, then the window
// closed and the program started again, played on and the slot loaded: the
// game's state and screen are those of the save, refused slots on the way
// (another version's, one whose game ends before it is back) changed
// nothing, and --record holds the loaded game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "platform/screen_image.h"
#include "platform/sdl/sdl_backend.h"
#include "programs/live_run.h"
#include "programs/run_session.h"
#include "session/data_fingerprint.h"
#include "session/recording_checks.h"
#include "tests/support/recording_text.h"
#include "session/state_line.h"
#include "tests/sdl/sdl_events.h"
#include "tests/support/temp_folder.h"
#include "tests/support/waiting_and_shell.h"

namespace fs = std::filesystem;

namespace {

// What a run of the program left: its state line and screen at the end.
struct Played {
  std::string state;
  IndexedImage screen;
};

class WindowSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_STATE_HOME");
    // The program's lines go to standard error; the player reads them there.
    std::fflush(stderr);
    savedError_ = dup(STDERR_FILENO);
    const int file = open(ErrorsFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  void TearDown() override {
    std::fflush(stderr);
    dup2(savedError_, STDERR_FILENO);
    close(savedError_);
  }

  fs::path ErrorsFile() const { return home.path() / "stderr.txt"; }
  fs::path Folder() const { return home.path() / ".local" / "state" / "marrowdeep"; }
  fs::path KeptFile() const { return Folder() / "session.script"; }
  fs::path Slot(int n) const { return Folder() / ("slot-" + std::to_string(n) + ".script"); }

  std::size_t RecordedKeys() const { return KeyNamesIn(ReadWholeFile(KeptFile())).size(); }
  // Standard error since the run began says `text`, `times` times.
  bool Said(const std::string& text, int times = 1) const {
    const std::string errors = ReadWholeFile(ErrorsFile());
    int found = 0;
    for (std::size_t at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1)) ++found;
    return found >= times;
  }

  // The player's hand: each key waits until the game has read it (a window
  // key until the program has said `told`); false when it never did.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  bool Key(SDL_Scancode scancode, SDL_Keycode keycode) const {
    const std::size_t before = RecordedKeys();
    Push(sdltest::KeyDown(scancode, keycode));
    Push(sdltest::KeyUp(scancode, keycode));
    return Eventually([&] { return RecordedKeys() > before; }, 60);
  }
  bool Type(const char* character) const {
    const std::size_t before = RecordedKeys();
    const auto keycode = static_cast<SDL_Keycode>(static_cast<unsigned char>(character[0]));
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(keycode);
    Push(sdltest::KeyDown(scancode, keycode));
    Push(sdltest::TextInput(character));
    Push(sdltest::KeyUp(scancode, keycode));
    return Eventually([&] { return RecordedKeys() > before; }, 60);
  }
  bool WindowKey(SDL_Scancode scancode, SDL_Keycode keycode, const std::string& told, int times = 1) const {
    Push(sdltest::KeyDown(scancode, keycode));
    Push(sdltest::KeyUp(scancode, keycode));
    return Eventually([&] { return Said(told, times); }, 60);
  }

  // The window's program played by `player` (on its own thread) until it
  // closes the window; false from the player fails the test.
  Played Play(const std::optional<fs::path>& recordTo, const std::function<bool()>& player) {
    LiveStart start;
    start.program = "marrowdeep";
    start.dataFolder = GAME_DIR;
    std::string error;
    EXPECT_TRUE(OpenRecording(recordTo, start.recorder, error)) << error;
    OpenKeptSession(start.kept, start.program, start.dataFolder, false);
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
    EXPECT_NE(backend, nullptr) << error;
    if (!backend) return {};
    std::unique_ptr<Game> game = MakeGame(*backend, start.dataFolder);
    std::atomic<bool> played = false;
    std::thread hand([&] {
      played = player();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    const ProgramEnd end = RunLive(game, *backend, start, "the window");
    hand.join();
    EXPECT_TRUE(played) << ReadWholeFile(ErrorsFile()) << ReadWholeFile(KeptFile());
    EXPECT_EQ(end.reason, EndReason::WindowClosed);
    return {StateLine(*game, false, std::nullopt), RenderScreen(game->screen)};
  }

  TempFolder home;

 private:
  int savedError_ = -1;
};

TEST_F(WindowSlots, ASaveLoadsAfterARestartAndPlayingOnAsItWas) {
  // Into the first town as Aria, two steps down, saved in slot 1; the slot
  // keys at the name prompt are not part of the name.
  const Played saved = Play(std::nullopt, [&] {
    return Eventually([&] { return ReadWholeFile(KeptFile()).find("after the start") != std::string::npos; }) &&
           Type(" ") && Key(SDL_SCANCODE_RETURN, SDLK_RETURN) && Type("A") &&
           WindowKey(SDL_SCANCODE_F7, SDLK_F7, "slot 2: empty") && Type("r") && Type("i") && Type("a") &&
           Key(SDL_SCANCODE_RETURN, SDLK_RETURN) && Key(SDL_SCANCODE_DOWN, SDLK_DOWN) &&
           WindowKey(SDL_SCANCODE_F6, SDLK_F6, "slot 1: empty") && Key(SDL_SCANCODE_DOWN, SDLK_DOWN) &&
           WindowKey(SDL_SCANCODE_F2, SDLK_F2, "saved in slot 1");
  });
  ASSERT_NE(saved.state.find("\"Name\":\"Aria\""), std::string::npos) << saved.state;
  const std::string slot = ReadWholeFile(Slot(1));
  ASSERT_TRUE(slot.starts_with("# clock ")) << slot;
  EXPECT_EQ(KeyNamesIn(slot), (std::vector<std::string>{"space", "enter", "A", "r", "i", "a", "enter", "down", "down"}));

  // A slot of another version, its checks whole.
  const fs::path foreign = Slot(2);
  const std::string foreignText =
      CheckedRecording({"# clock 10:00:00.000\n# version 0.1\n# data 0123456789abcdef\n", "at 0.900000\nkeys space\n"});
  std::ofstream(foreign) << foreignText;
  // A slot of this game whose keys choose Quit in the title menu: it ends
  // the game before it is back.
  const std::string quitting = CheckedRecording(
      {"# clock 10:00:00.000\n# version " MARROWDEEP_VERSION "\n# data " + DataFolderFingerprint(GAME_DIR) + "\n",
       "at 0.900000\nkeys space\n", "at 1.000000\nkeys up enter\n"});
  std::ofstream(Slot(3)) << quitting;
  const fs::path record = home.path() / "record.script";
  const Played loaded = Play(record, [&] {
    return Eventually([&] { return Said("resumed the session"); }) && Key(SDL_SCANCODE_DOWN, SDLK_DOWN) &&
           Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT) && WindowKey(SDL_SCANCODE_F7, SDLK_F7, "slot 2: saved ") &&
           WindowKey(SDL_SCANCODE_F4, SDLK_F4, "slot 2 is not loaded: it was played by another version (0.1)") &&
           Key(SDL_SCANCODE_DOWN, SDLK_DOWN) && WindowKey(SDL_SCANCODE_F7, SDLK_F7, "slot 3: saved ") &&
           WindowKey(SDL_SCANCODE_F4, SDLK_F4, "slot 3 is not loaded: its game ends before it is back") &&
           Key(SDL_SCANCODE_LEFT, SDLK_LEFT) && WindowKey(SDL_SCANCODE_F6, SDLK_F6, "slot 2: saved ") &&
           WindowKey(SDL_SCANCODE_F6, SDLK_F6, "slot 1: saved ") &&
           WindowKey(SDL_SCANCODE_F4, SDLK_F4, "loaded slot 1");
  });
  EXPECT_EQ(loaded.state, saved.state);
  EXPECT_EQ(loaded.screen.pixels, saved.screen.pixels);
  EXPECT_TRUE(
      std::equal(loaded.screen.palette.begin(), loaded.screen.palette.end(), saved.screen.palette.begin(),
                 [](const PaletteEntry& a, const PaletteEntry& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }));
  // The kept session and --record are the loaded game from its first start.
  const std::string kept = ReadWholeFile(KeptFile());
  EXPECT_TRUE(kept.starts_with(slot)) << kept;
  EXPECT_NE(kept.find("loaded from slot 1 in the window"), std::string::npos) << kept;
  EXPECT_EQ(ReadWholeFile(record), kept);
  EXPECT_EQ(ReadWholeFile(foreign), foreignText) << "a refused slot is left as it is";
}

}  // namespace
