// marrowdeep-term in a tmux pane of its own, for the tests that play it: the
// pane's shell notes the line settings before and after, the game's process
// id and its exit status, so that a test can check the terminal is restored.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/waiting_and_shell.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/tmux_session.h"

inline constexpr int kPaneColumns = 320;
inline constexpr int kPaneRows = 100;


class TerminalGame {
 public:
  // `environment` goes before the program ("LC_ALL=C"), `arguments` after
  // its --count-bytes; both as shell words, quoted by the caller.
  explicit TerminalGame(const std::string& program = MARROWDEEP_TERM, const std::string& environment = "",
                        int columns = kPaneColumns, int rows = kPaneRows, const std::string& arguments = "");

  TmuxSession& session() { return session_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  int Pid();
  bool Ended(double seconds = 20);
  int ExitStatus();

  // The pane's cells, `columns` x `rows`.
  CellGrid Cells(int columns = kPaneColumns, int rows = kPaneRows);

  // The frames the game sent, in bytes, as --count-bytes reports them.
  std::vector<std::size_t> Frames();

  // The terminal is as before the game: same line settings, main screen,
  // visible cursor, normal cursor keys.
  void ExpectRestored();

 private:
  static std::string Command(const std::filesystem::path& folder, const std::string& program,
                             const std::string& environment, const std::string& arguments);

  TempFolder folder_;
  TmuxSession session_;
};

// One input and the screen it settles on, as the replay tool and tmux name it.
struct Step {
  std::string replay;   // replay command lines ("key left")
  std::string tmux;     // send-keys arguments ("Left")
  bool settles = true;  // the program goes on: the replay lets its screen settle
};

// The replay tool's screenshots after each step, with the replay's own
// settling waits; shot i is the screen after steps[0..i].
std::vector<RgbImage> ReplayShots(const std::vector<Step>& steps, const std::filesystem::path& folder,
                                  const std::string& data = GAME_DIR);

// The title picture, the menu, the name prompt and the first town.
std::vector<Step> ToTheFirstTown();

// Where the screen's picture stands in the pane, and its picture as the pane
// shows it; `width` 0 for the 80x25 text screen.
RgbImage PanePicture(const CellGrid& grid, int width, int height);

// The picture of the 320x200 screen the pane shows once it has stopped
// changing (as seen: the colour of a blank's unused half does not count).
RgbImage SettledPane(TerminalGame& game);

// The key names a kept recording holds, in the order the game read them.
std::vector<std::string> RecordedKeyNames(const std::filesystem::path& recording);

// Waits for the pane to show `expected` (a replay screenshot: 640x350 is the
// text screen drawn from its glyphs); on failure says how it differs.
::testing::AssertionResult ShowsPicture(TerminalGame& game, const RgbImage& expected, int columns = kPaneColumns,
                                        int rows = kPaneRows, double seconds = 20);
// The same for a pane the game runs in by other means (a shell typed it).
::testing::AssertionResult ShowsPicture(TmuxSession& session, const RgbImage& expected, int columns = kPaneColumns,
                                        int rows = kPaneRows, double seconds = 20);
