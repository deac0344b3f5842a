// The window's program on a real X server (Xvfb), under openbox and under no
// window manager: untouched runs leave the window exactly where it was and
// write nothing, a move and a resize made through the window manager, as a
// player's drag is, are remembered and come back exactly, fullscreen and
// back returns the window to its place; the window's class and icon are the
// desktop entry's; a session left by the close button comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl/window_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/waiting_and_shell.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A command's standard output; its complaints (a window not found yet) are
// no part of it.
std::string Shell(const std::string& command) { return ShellOutput(command + " 2>/dev/null"); }

// Polls `done` until it holds or `seconds` have passed; whether it held.
bool WaitFor(const std::function<bool()>& done, double seconds = 30) { return Eventually(done, seconds); }

pid_t Start(const std::vector<std::string>& command) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 960;

// An X server of the test's own, and with it openbox when asked; DISPLAY
// names it for the programs the test starts.
class XServer {
 public:
  explicit XServer(bool windowManager) {
    // Xvfb takes a free display number itself and says which, so that tests
    // running side by side never race for one.
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    server_ = Start({"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
                     std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"});
    close(numberPipe[1]);
    std::string number;
    char c;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    ready_ = WaitFor([] { return Shell("xprop -root _NET_NOTHING").find("_NET_NOTHING") != std::string::npos; });
    if (ready_ && windowManager) {
      windowManager_ = Start({"openbox", "--sm-disable"});
      ready_ =
          WaitFor([] { return Shell("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
    }
  }
  ~XServer() {
    End(windowManager_);
    End(server_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool ready() const { return ready_; }

 private:
  std::string display_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  bool ready_ = false;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The window's outer place (the frame's corner, which is where the inside is
// without a window manager) and the size of its inside.
struct Outer {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Outer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outer& o) {
  return out << o.width << "x" << o.height << "+" << o.x << "+" << o.y;
}

int Field(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

Outer OuterOf(const std::string& window) {
  const std::string info = Shell("xwininfo -id " + window);
  int left = 0, right = 0, top = 0, bottom = 0;
  const std::string extents = Shell("xprop -id " + window + " _NET_FRAME_EXTENTS");
  if (const std::size_t at = extents.find(" = "); at != std::string::npos) {
    std::sscanf(extents.c_str() + at + 3, "%d, %d, %d, %d", &left, &right, &top, &bottom);
  }
  return {Field(info, "Absolute upper-left X:") - left, Field(info, "Absolute upper-left Y:") - top,
          Field(info, "Width:"), Field(info, "Height:")};
}

// The program started in `home`, once its window shows its first picture
// (so that its window has settled where the window manager put it).
class ShownWindow {
 public:
  explicit ShownWindow(const fs::path& home) : program_(home, {"--count-presents"}) {
    // The title may carry a message after the game's name.
    shown_ = WaitFor([&] { return program_.Errors().find("present ") != std::string::npos; }, 60) && WaitFor([&] {
               window_ =
                   Shell("xdotool search --pid " + std::to_string(program_.pid()) + " --name '^Marrowdeep( - |$)'");
               if (const std::size_t end = window_.find('\n'); end != std::string::npos) window_.resize(end);
               return !window_.empty();
             });
  }
  bool shown() const { return shown_; }
  const std::string& window() const { return window_; }
  Outer Place() const { return OuterOf(window_); }
  bool PlaceBecomes(const Outer& wanted) const {
    return WaitFor([&] { return Place() == wanted; }, 10);
  }
  void Xdotool(const std::string& arguments) const { Shell("xdotool " + arguments); }
  // Closed as SDL takes a signal: like the window's close button.
  std::optional<int> Close() {
    program_.Stop();
    return program_.Ended(0);
  }
  // Clicks the close button of the frame openbox draws: the title bar's
  // last button, at its right end.
  std::optional<int> CloseByItsButton() {
    const std::string info = Shell("xwininfo -id " + window_);
    int left = 0, right = 0, top = 0, bottom = 0;
    const std::string extents = Shell("xprop -id " + window_ + " _NET_FRAME_EXTENTS");
    if (const std::size_t at = extents.find(" = "); at != std::string::npos) {
      std::sscanf(extents.c_str() + at + 3, "%d, %d, %d, %d", &left, &right, &top, &bottom);
    }
    const int x = Field(info, "Absolute upper-left X:") + Field(info, "Width:") + right - top / 2;
    const int y = Field(info, "Absolute upper-left Y:") - top / 2;
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    return program_.Ended(10);
  }
  // The window's screenshot key (F12) pressed, and the picture it wrote.
  std::string Screenshot() const {
    const std::size_t before = Count(program_.Errors(), "Screenshot saved to ");
    Xdotool("key F12");
    std::string errors;
    if (!WaitFor([&] { return Count(errors = program_.Errors(), "Screenshot saved to ") > before; }, 10)) return "";
    const std::size_t at = errors.rfind("Screenshot saved to ") + std::string("Screenshot saved to ").size();
    return ReadWholeFile(errors.substr(at, errors.find('\n', at) - at));
  }
  std::string Title() const { return Shell("xprop -id " + window_ + " WM_NAME"); }
  std::string Errors() const { return program_.Errors(); }

 private:
  WindowProgram program_;
  bool shown_ = false;
  std::string window_;
};

TEST(WindowOnADesktop, StaysWhereThePlayerLeftItAndWritesOnlyThePlayersChoice) {
  for (const bool openbox : {true, false}) {
    SCOPED_TRACE(openbox ? "under openbox" : "under no window manager");
    XServer server(openbox);
    ASSERT_TRUE(server.ready());
    TempFolder home;
    const fs::path settings = home.path() / ".config" / "marrowdeep" / "settings.conf";

    std::optional<Outer> first;
    for (int run = 1; run <= 5; ++run) {
      SCOPED_TRACE("untouched run " + std::to_string(run));
      ShownWindow window(home.path());
      ASSERT_TRUE(window.shown()) << window.Errors();
      if (!first) first = window.Place();
      EXPECT_EQ(window.Place(), *first);
      EXPECT_EQ(window.Close(), std::optional<int>(0));
      EXPECT_FALSE(fs::exists(settings)) << ReadWholeFile(settings);
    }
    EXPECT_GT(first->width, 320);
    EXPECT_LE(first->x + first->width, kScreenWidth);
    EXPECT_LE(first->y + first->height, kScreenHeight);

    // Moved and resized through the window manager, as a drag does.
    const Outer moved{150, 100, 720, 560};
    {
      ShownWindow window(home.path());
      ASSERT_TRUE(window.shown()) << window.Errors();
      window.Xdotool("windowsize " + window.window() + " 720 560");
      window.Xdotool("windowmove " + window.window() + " 150 100");
      EXPECT_TRUE(window.PlaceBecomes(moved)) << window.Place();
      EXPECT_EQ(window.Close(), std::optional<int>(0));
    }
    const std::string remembered = ReadWholeFile(settings);
    EXPECT_NE(remembered.find("window_size = 720x560\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("window_position = 150,100\n"), std::string::npos) << remembered;

    // Back where it was left, and back there again after fullscreen.
    {
      ShownWindow window(home.path());
      ASSERT_TRUE(window.shown()) << window.Errors();
      EXPECT_EQ(window.Place(), moved);
      window.Xdotool("windowfocus --sync " + window.window());
      window.Xdotool("key alt+Return");
      EXPECT_TRUE(window.PlaceBecomes({0, 0, kScreenWidth, kScreenHeight})) << window.Place();
      window.Xdotool("key alt+Return");
      EXPECT_TRUE(window.PlaceBecomes(moved)) << window.Place();
      EXPECT_EQ(window.Close(), std::optional<int>(0));
    }
    const std::string afterFullscreen = ReadWholeFile(settings);
    EXPECT_NE(afterFullscreen.find("window_size = 720x560\n"), std::string::npos) << afterFullscreen;
    EXPECT_NE(afterFullscreen.find("window_position = 150,100\n"), std::string::npos) << afterFullscreen;
    EXPECT_NE(afterFullscreen.find("fullscreen = off\n"), std::string::npos) << afterFullscreen;
    {
      ShownWindow window(home.path());
      ASSERT_TRUE(window.shown()) << window.Errors();
      EXPECT_EQ(window.Place(), moved);
      EXPECT_EQ(window.Close(), std::optional<int>(0));
    }
    EXPECT_EQ(ReadWholeFile(settings), afterFullscreen);
  }
}

TEST(WindowOnADesktop, HasTheDesktopEntrysClassAndTheDesktopIcon) {
  XServer server(true);
  ASSERT_TRUE(server.ready());
  TempFolder home;
  ShownWindow window(home.path());
  ASSERT_TRUE(window.shown()) << window.Errors();
  EXPECT_EQ(Shell("xprop -id " + window.window() + " WM_CLASS"), "WM_CLASS(STRING) = \"marrowdeep\", \"marrowdeep\"\n");

  // _NET_WM_ICON: width, height, then each pixel as 0xAARRGGBB.
  std::istringstream icon(Shell("xprop -notype -id " + window.window() + " 32c _NET_WM_ICON"));
  std::string name, equals;
  icon >> name >> equals;
  std::vector<unsigned long> numbers;
  for (std::string item; std::getline(icon, item, ',');) numbers.push_back(std::stoul(item));
  const std::string drawn = ReadWholeFile(WINDOW_ICON_RGBA);
  ASSERT_GE(numbers.size(), 2u) << name;
  const std::size_t side = numbers[0];
  EXPECT_EQ(numbers[1], side);
  ASSERT_EQ(drawn.size(), side * side * 4);
  ASSERT_EQ(numbers.size(), 2 + side * side);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < side * side; ++i) {
    const auto byte = [&](std::size_t k) {
      return static_cast<unsigned long>(static_cast<unsigned char>(drawn[i * 4 + k]));
    };
    const unsigned long argb = byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2);
    if (numbers[2 + i] != argb) ++differing;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(window.Close(), std::optional<int>(0));
}

// The close button, through the window manager as a player's click is, keeps
// the session: the next start comes back to the very picture it was left at
// (the window's screenshot before and after), says so in its title, and
// plays on; the whole recording, the break included, replays to the end.
TEST(WindowOnADesktop, ClosedByItsCloseButtonComesBackToTheSamePicture) {
  XServer server(true);
  ASSERT_TRUE(server.ready());
  TempFolder home;
  const fs::path kept = home.path() / ".local" / "state" / "marrowdeep" / "session.script";
  const auto press = [&](ShownWindow& window, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      const std::string before = ReadWholeFile(kept);
      window.Xdotool("key " + key);
      ASSERT_TRUE(WaitFor([&] { return ReadWholeFile(kept) != before; }, 20)) << key;
    }
  };
  std::string left;
  {
    ShownWindow window(home.path());
    ASSERT_TRUE(window.shown()) << window.Errors();
    window.Xdotool("windowfocus --sync " + window.window());
    // Into the first town as Aria, and two steps down.
    press(window, {"space", "Return", "A", "r", "i", "a", "Return", "Down", "Down"});
    left = window.Screenshot();
    ASSERT_FALSE(left.empty()) << window.Errors();
    EXPECT_EQ(window.CloseByItsButton(), std::optional<int>(0)) << window.Errors();
  }
  ASSERT_NE(ReadWholeFile(kept).find("# The state at the last key, where the window was closed.\n"), std::string::npos)
      << ReadWholeFile(kept);
  {
    ShownWindow window(home.path());
    ASSERT_TRUE(window.shown()) << window.Errors();
    EXPECT_NE(window.Title().find("resumed where you left off"), std::string::npos) << window.Title();
    window.Xdotool("windowfocus --sync " + window.window());
    EXPECT_EQ(window.Screenshot(), left);
    press(window, {"Up"});
    EXPECT_EQ(window.CloseByItsButton(), std::optional<int>(0)) << window.Errors();
  }
  const std::string whole = ReadWholeFile(kept);
  EXPECT_EQ(Count(whole, "# The state at the last key, where the window was closed.\n"), 2u) << whole;
  EXPECT_EQ(
      std::system((std::string(REPLAY_TOOL) + " --data '" + GAME_DIR + "' '" + kept.string() + "' >/dev/null").c_str()),
      0)
      << whole;
}

}  // namespace
