// A run on a backend with a real clock and display (the window, the
// terminal, the page): recorded when `--record` asks for it (the page always
// records), and with its last screen held up for the player.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/fatal.h"
#include "programs/kept_session.h"
#include "programs/run_session.h"
#include "session/session_recorder.h"

class LiveBackend;
struct Game;

// The recorder for `--record FILE`; none when `file` is none. It is made
// before the program takes the screen, so that a name that cannot be written
// stops the program as a wrong option does: false, with `error` set, then.
bool OpenRecording(const std::optional<std::filesystem::path>& file, std::unique_ptr<SessionRecorder>& recorder,
                   std::string& error);

// What the window's and the terminal's programs do before they take the
// screen: the command line read by its table (--help, --version and a wrong
// line end the program here), the data folder found, and the recording's file
// made, so that a wrong folder or a name that is taken or cannot be written
// stops the program as a wrong option does. Fills `line` and `start`; a
// status to exit with when the program ends here.
struct LiveStart {
  std::string_view program;
  std::filesystem::path dataFolder;
  std::unique_ptr<SessionRecorder> recorder;  // none without --record
  KeptSession kept;                           // the session in the state folder
  // How the player starts a fresh game instead, for the line that says the
  // session was resumed.
  std::string freshStartHint = "--new starts a fresh game";
};
template <typename Line>
std::optional<int> StartLiveProgram(const CommandLineTable<Line>& table, int argc, char** argv, Line& line,
                                    LiveStart& start) {
  if (const std::optional<int> stop = ReadCommandLine(table, argc, argv, line)) return stop;
  std::string error;
  const std::optional<std::filesystem::path> data = GameDataFolder(line.dataFolder, error);
  if (!data) {
    ReportProblem(table.program, error);
    return 2;
  }
  start.program = table.program;
  start.dataFolder = *data;
  if (!OpenRecording(line.recordFile, start.recorder, error)) {
    ReportProblem(table.program, "--record: " + error);
    return 2;
  }
  OpenKeptSession(start.kept, table.program, start.dataFolder, line.freshStart);
  return std::nullopt;
}

// Runs the program from start-up to its end as a session played in `place`
// ("the window", "a terminal"), kept in the state folder and recorded by
// `--record` when asked. A kept session is resumed first, the --record file
// then beginning with all of it; one whose program ended before the resume
// reached a live wait is put aside, and a fresh game (a new `game`) is
// played instead. The recordings are finished, and no longer hear the
// backend, when this returns; a session that reached its closing screen is
// no longer kept, one that ended in a fatal error (or was left while its
// report was up) is put aside.
ProgramEnd RunLive(std::unique_ptr<Game>& game, LiveBackend& backend, LiveStart& start, const std::string& place);

// After a normal end the last screen stays up until a key (keys typed ahead
// do not count); a fatal error has waited for its key already, and a closed
// window or a signal wants no more waiting. Returns how the program ended:
// `end`, or the end that came during the wait.
ProgramEnd HoldLastScreen(Game& game, LiveBackend& backend, const ProgramEnd& end);
