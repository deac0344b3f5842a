// Ctrl+Z as a shell expects it: in a shell with job control the game gives
// the terminal back and stops, `jobs` shows it stopped, `fg` brings it back
// drawn whole at whatever size the terminal has by then, and `kill %1` ends
// it with the terminal restored. Where nothing could continue it (the game
// is the pane's own process), Ctrl+Z leaves it playing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/temp_folder.h"
#include "tests/terminal/terminal_game.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// The state letter of /proc/PID/stat ('T' stopped), or '-' when it is gone.
char ProcessState(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return '-';
  return line[line.rfind(')') + 2];
}

std::string GameCommand(const fs::path& folder, const std::string& exec = "") {
  const std::string dir = folder.string();
  return "COLORTERM=truecolor XDG_STATE_HOME=" + Quoted(dir + "/state") + " " + exec + Quoted(MARROWDEEP_TERM) +
         " --count-bytes 2>" + Quoted(dir + "/stderr");
}

TEST(TerminalJobControl, InAShellCtrlZStopsFgRedrawsAtTheNewSizeAndKillEnds) {
  TempFolder shots;
  const std::vector<RgbImage> expected = ReplayShots({{"", ""}, {"key space", "Space"}}, shots.path());
  TempFolder folder;
  const fs::path dir = folder.path();
  TmuxSession shell(dir, kPaneColumns, kPaneRows, "PS1='$ ' exec bash --norc --noprofile -i");
  auto type = [&](const std::string& line) {
    shell.Send("-l " + Quoted(line));
    shell.Send("Enter");
  };
  auto stopped = [&] { return shell.Format("#{alternate_on}") == "0"; };
  type("stty -g >" + Quoted((dir / "before").string()));
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir / "before"); }));
  type(GameCommand(dir));
  ASSERT_TRUE(ShowsPicture(shell, expected[0]));

  shell.Send("C-z");
  ASSERT_TRUE(Eventually(stopped));
  EXPECT_EQ(shell.Format("#{cursor_flag}"), "1");
  type("jobs >" + Quoted((dir / "jobs").string()) + "; jobs -p >" + Quoted((dir / "pid").string()));
  ASSERT_TRUE(Eventually([&] { return !ReadWholeFile(dir / "pid").empty(); }));
  const int pid = std::stoi(ReadWholeFile(dir / "pid"));
  const std::string jobs = ReadWholeFile(dir / "jobs");
  // Stopped by the stop signal's own action, not by SIGSTOP's "(signal)".
  EXPECT_NE(jobs.find("Stopped "), std::string::npos) << jobs;
  EXPECT_EQ(jobs.find("(signal)"), std::string::npos) << jobs;
  EXPECT_EQ(ProcessState(pid), 'T');

  // Shrunk while stopped, which only the shell hears of: the size line.
  shell.Resize(60, 20);
  type("fg");
  EXPECT_TRUE(Eventually([&] { return shell.CaptureText().find("needs a terminal of") != std::string::npos; }));
  // The old size back while stopped again: the picture whole, and the next
  // one whole too.
  shell.Send("C-z");
  ASSERT_TRUE(Eventually(stopped));
  shell.Resize(kPaneColumns, kPaneRows);
  type("fg");
  EXPECT_TRUE(ShowsPicture(shell, expected[0]));
  shell.Send("Space");
  EXPECT_TRUE(ShowsPicture(shell, expected[1]));

  shell.Send("C-z");
  ASSERT_TRUE(Eventually(stopped));
  type("kill %1");
  EXPECT_TRUE(Eventually([&] { return ProcessState(pid) == '-'; }));
  EXPECT_EQ(shell.Format("#{alternate_on}"), "0");
  EXPECT_EQ(shell.Format("#{cursor_flag}"), "1");
  type("stty -g >" + Quoted((dir / "after").string()));
  ASSERT_TRUE(Eventually([&] { return !ReadWholeFile(dir / "after").empty(); }));
  EXPECT_EQ(ReadWholeFile(dir / "after"), ReadWholeFile(dir / "before"));
}

TEST(TerminalJobControl, WithNoShellToContinueItCtrlZLeavesTheGamePlaying) {
  TempFolder shots;
  const std::vector<RgbImage> expected = ReplayShots({{"", ""}, {"key space", "Space"}}, shots.path());
  TempFolder folder;
  // The game is the pane's process and its session's leader, as under
  // `ssh host marrowdeep-term`.
  TmuxSession pane(folder.path(), kPaneColumns, kPaneRows, GameCommand(folder.path(), "exec "));
  pane.Tmux("set-option -t game remain-on-exit on");
  const int pid = std::stoi(pane.Format("#{pane_pid}"));
  ASSERT_EQ(getsid(pid), pid);
  ASSERT_TRUE(ShowsPicture(pane, expected[0]));
  pane.Send("C-z");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_NE(ProcessState(pid), 'T');
  EXPECT_EQ(pane.Format("#{alternate_on}"), "1");
  pane.Send("Space");
  EXPECT_TRUE(ShowsPicture(pane, expected[1]));
  pane.Send("C-c");
  EXPECT_TRUE(Eventually([&] { return pane.Format("#{pane_dead}") == "1"; }));
  EXPECT_EQ(pane.Format("#{alternate_on}"), "0");
}

}  // namespace
