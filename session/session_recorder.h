// A session played in the window or a terminal, written down as a replay
// script as it goes, so that marrowdeep-replay plays it again exactly.
//
// The program's clock moves only at its waits, and nothing but keys and
// clock readings reaches the game, so a session is told fully by the start
// clock, the keys the program read, and for each key the clock at the empty
// poll before it (every clock reading after it follows from there). The
// script holds the lines of session/recording_lines.h (the start clock, and
// `at` and `keys` for each run of keys read with no empty poll between), and
// at the end `expect` lines for the state at the last key (the first
// empty poll after it, or the end of the program): every field of the state
// line but its text, and a fingerprint of the screen. Each line is written
// and flushed as soon as it is known, so a crash or a closed window keeps
// what was played; each write is followed by its check
// (session/recording_checks.h), so that a resume tells a whole recording
// from a damaged or edited one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Backend;
struct Game;
struct ProgramEnd;
struct SessionHooks;

// The `expect` lines of the state: every field of the state line but the
// text and the hero's record field by field, then `expect screen`.
std::vector<std::string> ExpectLines(const Game& g, bool ended, int exitCode);

class SessionRecorder {
 public:
  // Creates the file, readable and writable by the player alone, since it
  // will hold the hero's name. Nothing is ever written over: when anything
  // is at that name already (a file, a folder, a link, even a dangling one)
  // or the file cannot be made, nothing, with `error` set to say which.
  static std::unique_ptr<SessionRecorder> Create(const std::filesystem::path& file, std::string& error);
  // A recorder on a file the caller opened for reading and writing (`fd`,
  // taken over), named `file`.
  static std::unique_ptr<SessionRecorder> Adopt(int fd, const std::filesystem::path& file, std::string& error);
  // A recorder that keeps the recording in memory, for a program with no file
  // to keep it in (the libretro core reads it back for its save states).
  static std::unique_ptr<SessionRecorder> InMemory();
  // What an in-memory recorder holds so far.
  std::string_view Text() const { return {memory_ ? memory_ : "", memorySize_}; }
  // A recorder whose session never started (the window or the terminal
  // could not be had) takes its still empty file away again, so that the
  // same name can be given once more.
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The session starts at this time of day (the script's first line), played
  // in `place` ("the window", "a terminal") on the data of `dataFingerprint`.
  void Start(long long startOfDayMillis, const std::string& place, const std::string& dataFingerprint);
  // The session goes on from a recording: a resumed one, or a slot loaded
  // in place of the session heard so far. The recording so far is
  // `checkedText`, ending with the check `lastCheck`, which the file holds
  // already (`fileHoldsIt`: anything after it is cut away) or which replaces
  // all the file held. A comment then says the session went on there, `how`
  // ("resumed in the window").
  void ContinueFrom(const std::string& checkedText, std::uint64_t lastCheck, bool fileHoldsIt, const std::string& how);
  // What the file holds now, read back through the recorder's own file (a
  // name can have been replaced meanwhile).
  std::string WrittenText();
  // Hears the session through a live backend's hooks. The owner clears the
  // hooks (`hooks = {}`) before the recorder goes away.
  void Listen(SessionHooks& hooks, Backend& backend, const Game& g);
  // The program read a key; its clock stood at `clockMicros`.
  void KeyRead(const std::string& key, std::int64_t clockMicros);
  // An empty poll began (the program is idle) ...
  void IdleBegan(const Game& g);
  // ... and ended with the clock at `clockMicros`.
  void IdleEnded(std::int64_t clockMicros);
  // The session is over: writes the checks of the state at the last key.
  void Finish(const Game& g, const ProgramEnd& end);

 private:
  SessionRecorder(std::FILE* file, std::filesystem::path name) : file_(file), name_(std::move(name)) {}
  // Writes and flushes; the first failure is reported on standard error.
  void Write(const std::string& text);
  // Writes lines and the check that follows them (session/recording_checks.h).
  void WriteChecked(const std::string& lines);

  std::FILE* file_;
  std::filesystem::path name_;
  char* memory_ = nullptr;  // an in-memory recorder's text, kept by the C library
  std::size_t memorySize_ = 0;
  bool started_ = false;
  bool writeFailed_ = false;
  bool idleSinceRead_ = false;
  std::int64_t lastIdleClock_ = 0;
  bool groupOpen_ = false;
  long groupLineStart_ = 0;  // where the open group's `at` line begins
  std::string groupAtLine_;
  std::uint64_t check_ = 0;
  std::uint64_t checkBeforeGroup_ = 0;
  std::vector<std::string> groupNames_;
  // The state at the first empty poll after the last key, as checks; taken
  // when `snapshotDue_`.
  std::vector<std::string> snapshot_;
  bool snapshotDue_ = true;
  bool finished_ = false;
};
