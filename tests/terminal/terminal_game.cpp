/*
 * Runs a program in a tmux session and compares its pane with pictures the replay tool makes. The
 * shell command in the pane leaves files in a folder, and the methods learn the process id, frame
 * sizes, exit status and terminal settings from them. ExitStatus needs the program to have ended,
 * so call Ended first. The free functions turn pane captures and replay shots into pictures that
 * can be compared pixel by pixel.
 */
#include "tests/terminal/terminal_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/terminal/cell_layout.h"
#include "tests/support/recording_text.h"

namespace fs = std::filesystem;

TerminalGame::TerminalGame(const std::string& program, const std::string& environment, int columns, int rows,
                           const std::string& arguments)
    : session_(folder_.path(), columns, rows, Command(folder_.path(), program, environment, arguments)) {
  // The pid file appears before the program replaces the shell, so its presence doesn't mean that
  // anything has been drawn yet.
  EXPECT_TRUE(Eventually([&] { return fs::exists(folder_.path() / "pid"); }));
}

// The trap runs a no-op instead of ignoring the signals, because an ignored signal would stay
// ignored in the game, while a handler is reset for it. The settings after the run go to
// after.part and are then renamed, so "after" appears whole and only once rc is written. The final
// sleep keeps the pane open for captures.
std::string TerminalGame::Command(const fs::path& folder, const std::string& program, const std::string& environment,
                                  const std::string& arguments) {
  const std::string dir = folder.string();
  // exec keeps the process id, so the number echo wrote is the program's own and a signal sent to
  // Pid() reaches it.
  const std::string game = "echo $$ >" + Quoted(dir + "/pid") + "; exec " + Quoted(program) + " --count-bytes " +
                           arguments + " 2>" + Quoted(dir + "/stderr");
  // The shell outlives Ctrl+C and Ctrl+Z, which reach all of the pane's
  // processes; the game gets them with their default meaning all the same.
  // The kept session goes into the game's own folder unless `environment`
  // names another (a later assignment wins).
  return "trap : INT TSTP; stty -g >" + Quoted(dir + "/before") + "; COLORTERM=truecolor XDG_STATE_HOME=" +
         Quoted(dir + "/state") + " " + environment + " sh -c " +
         Quoted(game) + "; echo $? >" + Quoted(dir + "/rc") + "; stty -g >" + Quoted(dir + "/after.part") + "; mv " +
         Quoted(dir + "/after.part") + " " + Quoted(dir + "/after") + "; exec sleep 600";
}

int TerminalGame::Pid() { return std::stoi(ReadWholeFile(folder_.path() / "pid")); }

bool TerminalGame::Ended(double seconds) {
  return Eventually([&] { return fs::exists(folder_.path() / "after"); }, seconds);
}

int TerminalGame::ExitStatus() { return std::stoi(ReadWholeFile(folder_.path() / "rc")); }

CellGrid TerminalGame::Cells(int columns, int rows) { return ParseCapture(session_.Capture(), columns, rows); }

std::vector<std::size_t> TerminalGame::Frames() {
  std::vector<std::size_t> frames;
  std::istringstream in(ReadWholeFile(folder_.path() / "stderr"));
  std::string word;
  std::size_t bytes;
  while (in >> word) {
    // "frame 120 frame 35" gives 120 and 35. Other words are skipped, but a "frame" without a
    // number after it ends the reading with the frames found so far.
    if (word == "frame" && in >> bytes) frames.push_back(bytes);
  }
  return frames;
}

void TerminalGame::ExpectRestored() {
  // Returns from this method alone when the program is still running; the caller's test goes on.
  ASSERT_TRUE(Ended());
  EXPECT_EQ(ReadWholeFile(folder_.path() / "before"), ReadWholeFile(folder_.path() / "after"));
  EXPECT_EQ(session_.Format("#{alternate_on}"), "0");
  EXPECT_EQ(session_.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(session_.Format("#{keypad_cursor_flag}"), "0");
}

std::vector<RgbImage> ReplayShots(const std::vector<Step>& steps, const fs::path& folder, const std::string& data) {
  std::string script;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Step 1 of ToTheFirstTown becomes "key space", "wait 0.1" if it settles, and "shot
    // shot1.png". The empty step 0 shoots the opening screen.
    script += steps[i].replay + (steps[i].settles ? "\nwait 0.1" : "") + "\nshot shot" + std::to_string(i) + ".png\n";
  }
  const fs::path file = folder / "steps.script";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // tool reads it.
  std::ofstream(file) << script;
  ShellOutput(std::string(REPLAY_TOOL) + " --data " + Quoted(data) + " --shots " + Quoted(folder.string()) + " " +
              Quoted(file.string()) + " >/dev/null");
  std::vector<RgbImage> shots;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    RgbImage shot;
    std::string error;
    EXPECT_TRUE(ReadPng((folder / ("shot" + std::to_string(i) + ".png")).string(), shot, error)) << error;
    // Pushed even when reading failed, so that shots[i] still belongs to steps[i].
    shots.push_back(shot);
  }
  return shots;
}

std::vector<Step> ToTheFirstTown() {
  // Each step pairs replay script lines with the tmux keys that do the same. Under -l tmux types
  // its argument literally, so Enter needs a second send-keys after the escaped semicolon.
  return {{"", ""},
          {"key space", "Space"},
          {"key enter", "Enter"},
          {"type Arden\nkey enter", "-l Arden \\; send-keys -t game Enter"}};
}

RgbImage PanePicture(const CellGrid& grid, int width, int height) {
  const CellLayout layout = LayOutCells(grid.columns, grid.rows, width, height);
  // A width of 0 asks for the pane as a text picture; ShowsPicture passes it for 640x350 pictures.
  if (width == 0) return TextPicture(grid, layout.left, layout.top);
  return HalfBlockPicture(grid, layout.left, layout.top, layout.columns, layout.rows);
}

std::vector<std::string> RecordedKeyNames(const std::filesystem::path& recording) {
  return KeyNamesIn(ReadWholeFile(recording));
}

// Settled means that two captures in a row give the same picture. The first is compared with an
// empty one, so a drawn pane takes at least two. On a timeout the expectation fails and the latest
// picture is still returned.
RgbImage SettledPane(TerminalGame& game) {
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


::testing::AssertionResult ShowsPicture(TerminalGame& game, const RgbImage& expected, int columns, int rows,
                                        double seconds) {
  return ShowsPicture(game.session(), expected, columns, rows, seconds);
}

::testing::AssertionResult ShowsPicture(TmuxSession& session, const RgbImage& expected, int columns, int rows,
                                        double seconds) {
  const bool text = expected.width == 640 && expected.height == 350;
  int differences = 0;
  std::string first;
  auto matches = [&] {
    const CellGrid grid = ParseCapture(session.Capture(), columns, rows);
    // Both values are overwritten on each try, so a failure reports the last capture's
    // differences.
    differences = CountDifferences(text ? PanePicture(grid, 0, 0) : PanePicture(grid, expected.width, expected.height),
                                   expected, first);
    return differences == 0;
  };
  if (Eventually(matches, seconds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " pixels differ, " << first;
}
