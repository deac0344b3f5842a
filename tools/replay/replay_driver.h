// Feeds a script of commands to a running game at its idle points: whenever
// the program polls the keyboard and finds nothing, the driver takes the next
// commands until one of them hands control back (keys to type, time to pass).
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

struct Game;
class HeadlessBackend;
class ShotsFolder;

// A script line the driver cannot understand.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An `expect` line whose check does not hold.
class ExpectationFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReplayDriver {
 public:
  ReplayDriver(std::istream& script, std::ostream& out);

  // The backend's idle hook. Throws ProgramEnd{0, ScriptEnded} after printing
  // the last state line when the script runs out.
  void OnIdle(Game& g);
  // The backend's input hook, at every keyboard poll.
  void OnPump(Game& g);
  // The backend whose clock `at` sets.
  void UseBackend(HeadlessBackend& backend) { backend_ = &backend; }
  // The folder `shot` writes into; without one a `shot` line is refused.
  void WriteShotsIn(const ShotsFolder& folder) { shots_ = &folder; }

  // Prints a state line (and flushes it, for programs that play interactively).
  void PrintState(const Game& g, bool ended, int exitCode);

  // Once the program has ended: runs the `state`, `shot` and `expect` lines
  // that follow against the final screen. Throws ExpectationFailed when an
  // `expect` comes after a line that needed the program still running.
  void AfterEnd(Game& g, int exitCode);

 private:
  // Handles one command; returns true when the program should run on.
  bool Execute(Game& g, const std::string& line);
  // The checks and reports that also work after the end; false for others.
  bool ExecuteInspection(Game& g, const std::string& command, const std::string& line, std::size_t rest);
  void Expect(Game& g, const std::string& line, std::size_t rest);
  // Stops the run over a script line the driver cannot carry out.
  [[noreturn]] void Fail(const std::string& why, const std::string& line) const;
  void FeedPendingKeys(Game& g);

  std::istream& script_;
  std::ostream& out_;
  int lineNumber_ = 0;
  std::deque<std::string> pendingKeys_;  // keys not yet in the type-ahead buffer
  std::int64_t waitUntil_ = 0;           // virtual time a `wait` runs to
  bool feedOnRead_ = false;              // pendingKeys_ are of a `keys` line
  HeadlessBackend* backend_ = nullptr;
  const ShotsFolder* shots_ = nullptr;
  bool ended_ = false;
  int exitCode_ = 0;
};

// Runs the program from start-up on `backend` with the driver at its idle
// points, to the end of the script or of the program; returns the exit status
// (0 when the script ran out first). When the program ends first, the last
// state line is printed and, if `inspectAfterEnd`, the script's remaining
// checks run against the final screen. ScriptError and ExpectationFailed pass
// through to the caller.
int ReplayProgram(Game& g, HeadlessBackend& backend, ReplayDriver& driver, bool inspectAfterEnd);
