// marrowdeep-term played in tmux with truecolour forced: every settled screen
// of start-up, a new game, a walk, a message box and the closing screen is
// read back from the pane, turned into a picture and compared pixel for pixel
// with what the replay tool renders for the same keys. After each way out the
// terminal must be as it was: its line settings, the main screen, the cursor.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/terminal_game.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = kPaneColumns;
constexpr int kRows = kPaneRows;

const std::vector<std::string> kWalk = {"down", "down", "down", "down", "down", "down",  "down",  "down",
                                        "left", "down", "down", "left", "left", "left",  "left",  "left",
                                        "left", "up",   "up",   "up",   "up",   "right", "right", "right",
                                        "up",   "up",   "left", "left", "left"};

std::string TmuxKey(const std::string& name) {
  std::string key = name;
  key[0] = static_cast<char>(std::toupper(key[0]));
  return key;
}

// Each colour of a box of pixels averaged, rounded, as a cell of the shrunk
// picture shows it.
RgbImage Shrink(const RgbImage& image, int k) {
  RgbImage out{(image.width + k - 1) / k, (image.height + k - 1) / k, {}};
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int yy = y * k; yy < std::min(image.height, y * k + k); ++yy) {
        for (int xx = x * k; xx < std::min(image.width, x * k + k); ++xx) {
          const std::uint32_t p = image.pixels[static_cast<std::size_t>(yy) * image.width + xx];
          r += p >> 16;
          g += p >> 8 & 255;
          b += p & 255;
          ++n;
        }
      }
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
    }
  }
  return out;
}

TEST(TerminalInTmux, PlaysLikeTheReplayFromStartUpToTheClosingScreen) {
  std::vector<Step> steps = ToTheFirstTown();
  for (const std::string& key : kWalk) steps.push_back({"key " + key, TmuxKey(key)});
  const std::size_t walkStart = steps.size() - kWalk.size();
  steps.push_back({"key space", "Space"});  // the townsman's message box
  steps.push_back({"key space", "Space"});
  // Escape alone (told from a sequence by its timeout), the arrows inside
  // the status screen, Escape again.
  steps.push_back({"key esc", "Escape"});
  steps.push_back({"key down", "Down"});
  steps.push_back({"key esc", "Escape"});
  steps.push_back({"key s", "-l s", false});  // the closing screen
  TempFolder shots;
  const std::vector<RgbImage> expected = ReplayShots(steps, shots.path());

  // The loading screen as a window holds it, by the replay tool's --hold-shot.
  const fs::path holdShot = shots.path() / "hold.png";
  ShellOutput(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " --hold-shot " + Quoted(holdShot.string()) +
              " /dev/null >/dev/null");
  RgbImage loading;
  std::string error;
  ASSERT_TRUE(ReadPng(holdShot.string(), loading, error)) << error;
  TerminalGame game;
  // The loading screen, held a moment before the title picture: the game is
  // stopped as soon as its first frame is out, so that a loaded machine
  // cannot miss it, and continued (redrawing) once it is compared.
  ASSERT_TRUE(Eventually([&] { return !game.Frames().empty(); }, 20, 1));
  kill(game.Pid(), SIGSTOP);
  EXPECT_TRUE(ShowsPicture(game, loading));
  kill(game.Pid(), SIGCONT);
  std::vector<std::size_t> stepBytes;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::size_t framesBefore = game.Frames().size();
    if (!steps[i].tmux.empty()) game.session().Send(steps[i].tmux);
    ASSERT_TRUE(ShowsPicture(game, expected[i])) << "after step " << i << " (" << steps[i].replay << ")";
    if (i >= walkStart && i < walkStart + kWalk.size()) {
      // Let the step's frames all go out before counting them.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::vector<std::size_t> frames = game.Frames();
      std::size_t sum = 0;
      for (std::size_t f = framesBefore; f < frames.size(); ++f) sum += frames[f];
      stepBytes.push_back(sum);
    }
  }
  game.session().Send("Space");
  game.ExpectRestored();
  EXPECT_EQ(game.ExitStatus(), 0);
  // The closing screen's text stays on the main screen.
  EXPECT_NE(game.session().CaptureText().find("Thanks for playing the Demo version of Marrowdeep"), std::string::npos);

  const std::vector<std::size_t> frames = game.Frames();
  ASSERT_GE(frames.size(), 1u);
  std::sort(stepBytes.begin(), stepBytes.end());
  std::printf("loading screen: %zu bytes\n", frames[0]);
  std::printf("walk of %zu steps: bytes per step %zu min, %zu median, %zu max\n", stepBytes.size(), stepBytes.front(),
              stepBytes[stepBytes.size() / 2], stepBytes.back());
}

// A name typed in one burst (as a slow link bunches keys) or pasted arrives
// whole, doubled letters and all: the status screen names the hero as the
// replay tool's does after the same name typed key by key.
TEST(TerminalInTmux, ANameTypedInOneBurstOrPastedArrivesWhole) {
  const std::vector<Step> steps = {{"", ""},
                                   {"key space", "Space"},
                                   {"key enter", "Enter"},
                                   {"type Anna Lee\nkey enter", ""},
                                   {"key esc", "Escape"}};
  TempFolder shots;
  const std::vector<RgbImage> expected = ReplayShots(steps, shots.path());
  struct Way {
    const char* name;
    const char* tmux;
  };
  const Way ways[] = {
      {"typed in one burst", "send-keys -t game -l 'Anna Lee'"},
      // -p: bracketed, as the game asked for
      {"pasted", "set-buffer -b name 'Anna Lee' \\; paste-buffer -p -d -b name -t game"},
  };
  for (const Way& way : ways) {
    TerminalGame game;
    for (std::size_t i = 0; i < 3; ++i) {
      if (!steps[i].tmux.empty()) game.session().Send(steps[i].tmux);
      ASSERT_TRUE(ShowsPicture(game, expected[i])) << way.name << ", step " << i;
    }
    game.session().Tmux(way.tmux);
    game.session().Send("Enter");
    ASSERT_TRUE(ShowsPicture(game, expected[3])) << way.name;
    game.session().Send("Escape");
    EXPECT_TRUE(ShowsPicture(game, expected[4])) << way.name;
  }
}

// Ways out other than the closing screen, each leaving the terminal as it was.
struct WayOut {
  const char* name;
  int signal;  // sent to the game; 0: tmux sends `keys`
  const char* keys;
  int status;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class TerminalWaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalWaysOut, RestoreTheTerminal) {
  const WayOut& way = GetParam();
  TempFolder shots;
  const std::vector<Step> steps = ToTheFirstTown();
  const std::vector<RgbImage> expected = ReplayShots(steps, shots.path());
  TerminalGame game;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i].tmux.empty()) game.session().Send(steps[i].tmux);
    ASSERT_TRUE(ShowsPicture(game, expected[i])) << "after step " << i;
  }
  if (way.signal != 0)
    kill(game.Pid(), way.signal);
  else
    game.session().Send(way.keys);
  game.ExpectRestored();
  EXPECT_EQ(game.ExitStatus(), way.status);
  // The text the screen held (the view's corner, printed on the first row)
  // is printed on the main screen.
  EXPECT_NE(game.session().CaptureText().find(" 3             3"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, TerminalWaysOut,
                         ::testing::Values(WayOut{"CtrlC", 0, "C-c", 128 + SIGINT},
                                           WayOut{"HangUp", SIGHUP, "", 128 + SIGHUP},
                                           WayOut{"Terminate", SIGTERM, "", 128 + SIGTERM},
                                           WayOut{"Quit", SIGQUIT, "", 128 + SIGQUIT},
                                           WayOut{"UserSignal", SIGUSR1, "", 128 + SIGUSR1}),
                         [](const ::testing::TestParamInfo<WayOut>& way) { return std::string(way.param.name); });

TEST(TerminalInTmux, FatalErrorWaitsForItsKeyAndRestoresTheTerminal) {
  // The program alone in a folder without its content: start-up cannot find
  // its files.
  TempFolder lonely;
  const fs::path program = lonely.path() / "marrowdeep-term";
  fs::copy_file(MARROWDEEP_TERM, program);
  fs::permissions(program, fs::perms::owner_all);
  TerminalGame game(program.string());
  ASSERT_TRUE(Eventually([&] { return game.session().CaptureText().find("Hit any key") != std::string::npos; }));
  EXPECT_EQ(game.session().Format("#{alternate_on}"), "1");
  // Only a key pressed a moment after the report counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  game.session().Send("Space");
  game.ExpectRestored();
  EXPECT_NE(game.ExitStatus(), 0);
  EXPECT_NE(game.session().CaptureText().find("in module MARROWDEEP"), std::string::npos);
}

TEST(TerminalInTmux, ResizingRedrawsAtTheNewScaleAndTooSmallWaits) {
  TempFolder shots;
  const std::vector<Step> steps = {{"", ""}, {"key space", "Space"}};
  const std::vector<RgbImage> expected = ReplayShots(steps, shots.path());
  TerminalGame game;
  ASSERT_TRUE(ShowsPicture(game, expected[0]));
  // Half the size: two by two pixels to a half cell, centred.
  game.session().Resize(170, 55);
  const RgbImage half = Shrink(expected[0], 2);
  EXPECT_TRUE(Eventually([&] {
    const CellGrid grid = game.Cells(170, 55);
    std::string first;
    return CountDifferences(HalfBlockPicture(grid, 5, 2, 160, 50), half, first) == 0;
  }));
  // Too small: one line with the size needed; a key pressed meanwhile is
  // not taken.
  game.session().Resize(60, 20);
  EXPECT_TRUE(
      Eventually([&] { return game.session().CaptureText().find("needs a terminal of 80x24") != std::string::npos; }));
  game.session().Send("Space");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.session().Resize(kColumns, kRows);
  EXPECT_TRUE(ShowsPicture(game, expected[0]));
  // The game goes on where it waited.
  game.session().Send("Space");
  EXPECT_TRUE(ShowsPicture(game, expected[1]));
  game.session().Send("C-c");
  game.ExpectRestored();
}

TEST(TerminalInTmux, WithoutUtf8CellsAreColouredBlanksOfBothPixels) {
  TempFolder shots;
  const std::vector<Step> steps = {{"", ""}};
  const RgbImage title = ReplayShots(steps, shots.path())[0];
  // Each pixel pair averaged, as both halves of a blank show it.
  RgbImage blended = title;
  for (int y = 0; y + 1 < title.height; y += 2) {
    for (int x = 0; x < title.width; ++x) {
      const std::uint32_t a = title.pixels[static_cast<std::size_t>(y) * title.width + x];
      const std::uint32_t b = title.pixels[static_cast<std::size_t>(y + 1) * title.width + x];
      std::uint32_t mix = 0;
      for (int shift : {16, 8, 0}) mix |= (((a >> shift & 255) + (b >> shift & 255) + 1) / 2) << shift;
      blended.pixels[static_cast<std::size_t>(y) * title.width + x] = mix;
      blended.pixels[static_cast<std::size_t>(y + 1) * title.width + x] = mix;
    }
  }
  TerminalGame game(MARROWDEEP_TERM, "LC_ALL=C");
  EXPECT_TRUE(ShowsPicture(game, blended));
  const std::string text = game.session().CaptureText();
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  game.session().Send("C-c");
  game.ExpectRestored();
}

TEST(TerminalInTmux, TheFontErrorScreenIsAPictureOfItsOwnSize) {
  // The game folder with a font whose dots are all 2, named by --data: the
  // first text drawn (the title menu's) shows the 640x350 error screen.
  TempFolder data;
  fs::copy(GAME_DIR, data.path(), fs::copy_options::recursive);
  std::string font = ReadWholeFile(data.path() / "font.dat");
  std::replace(font.begin(), font.end(), '0', '2');
  std::ofstream(data.path() / "font.dat", std::ios::binary) << font;

  TempFolder shots;
  const std::vector<Step> steps = {{"", ""}, {"key space", "Space"}};
  const std::vector<RgbImage> expected = ReplayShots(steps, shots.path(), data.path().string());
  ASSERT_EQ(expected[1].width, 640);
  TerminalGame game(MARROWDEEP_TERM, "", kColumns, kRows, "--data " + Quoted(data.path().string()));
  ASSERT_TRUE(ShowsPicture(game, expected[0]));
  game.session().Send("Space");
  // At 320x100 cells: two by two pixels to a half cell, 320x88 cells, centred;
  // the last cell row's lower half repeats its upper one (350 rows).
  RgbImage half = Shrink(expected[1], 2);
  half.pixels.insert(half.pixels.end(), half.pixels.end() - half.width, half.pixels.end());
  ++half.height;
  int differences = -1;
  std::string first;
  EXPECT_TRUE(Eventually([&] {
    differences = CountDifferences(HalfBlockPicture(game.Cells(), 0, 6, 320, 88), half, first);
    return differences == 0;
  })) << differences
      << " pixels differ, " << first;
  game.session().Send("C-c");
  game.ExpectRestored();
}

TEST(TerminalInTmux, WithoutColortermTheColoursAreWhatTerminfoSays) {
  // Two entries of 24-bit colour as the -direct ones give it: by the RGB
  // capability, or by a count of 2^24 colours.
  TempFolder terminfo;
  std::ofstream(terminfo.path() / "direct.src") << "md-rgb|RGB flag,\n\tRGB, use=xterm-256color,\n"
                                                << "md-direct|2^24 colours,\n\tcolors#0x1000000, use=xterm-256color,\n";
  ShellOutput("tic -x -o " + Quoted(terminfo.path().string()) + " " + Quoted((terminfo.path() / "direct.src").string()));
  const std::string direct = "COLORTERM= TERMINFO=" + Quoted(terminfo.path().string());
  struct Case {
    std::string environment;
    const char* expected;  // a colour change of that depth in the pane
    const char* absent;
  } cases[] = {
      {"COLORTERM= TERM=xterm-256color", ";5;", ";2;"},
      {"COLORTERM= TERM=xterm", "\x1b[3", ";5;"},
      {direct + " TERM=md-rgb", ";2;", ";5;"},
      {direct + " TERM=md-direct", ";2;", ";5;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    TerminalGame game(MARROWDEEP_TERM, c.environment);
    // The title picture is up once its cells are blocks.
    ASSERT_TRUE(Eventually([&] { return game.session().CaptureText().find("\xe2\x96\x80") != std::string::npos; }));
    const std::string capture = game.session().Capture();
    EXPECT_NE(capture.find(c.expected), std::string::npos);
    EXPECT_EQ(capture.find(c.absent), std::string::npos);
    game.session().Send("C-c");
    game.ExpectRestored();
  }
}

}  // namespace
