#include "session/session_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/live_backend.h"
#include "game/game.h"
#include "session/recording_checks.h"
#include "session/recording_lines.h"
#include "session/recording_words.h"
#include "session/screen_fingerprint.h"
#include "session/state_line.h"

std::vector<std::string> ExpectLines(const Game& g, bool ended, int exitCode) {
  std::vector<std::string> lines;
  for (const auto& [name, value] : StateLineFields(g, ended, ended ? std::optional<int>(exitCode) : std::nullopt)) {
    // The screen's fingerprint stands for its text; the record goes field by
    // field, so that a difference names the field.
    if (name == "text" || name == "PlayerState") continue;
    lines.push_back("expect " + name + " " + value);
  }
  lines.push_back("expect screen " + ScreenFingerprint(g.screen));
  return lines;
}

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::filesystem::path& file, std::string& error) {
  // O_EXCL refuses whatever is at the name, a link too, dangling or not, so
  // no file is ever emptied and none is made at a link's target.
  // Readable too: a save slot is the file read back (WrittenText).
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int why = errno;
    error = why == EEXIST ? file.string() + " already exists; name a new file"
                          : "cannot write " + file.string() + ": " + std::strerror(why);
    return nullptr;
  }
  std::FILE* out = ::fdopen(fd, "w+b");
  if (out == nullptr) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(file.c_str());
    return nullptr;
  }
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(out, file));
}

std::unique_ptr<SessionRecorder> SessionRecorder::Adopt(int fd, const std::filesystem::path& file, std::string& error) {
  std::FILE* out = ::fdopen(fd, "r+b");
  if (out == nullptr) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(out, file));
  // A file it did not make is never taken away.
  recorder->started_ = true;
  return recorder;
}

void SessionRecorder::Start(long long startOfDayMillis, const std::string& place, const std::string& dataFingerprint) {
  started_ = true;
  check_ = kFirstCheck;
  // The replay tool reads the start clock from the first line; a resume
  // reads the version and the data's fingerprint below it.
  WriteChecked(ClockHeaderLine(startOfDayMillis) + "\n" + std::string(kVersionHeader) + MARROWDEEP_VERSION "\n" +
               std::string(kDataHeader) + dataFingerprint + "\n" + "# A session of Marrowdeep " MARROWDEEP_VERSION
               " played in " + place + "; `marrowdeep-replay FILE` plays it again.\n"
               "# It holds the name the hero was given. `at` is the program's clock in seconds\n"
               "# after the start, `keys` what it read from there on.\n");
}

void SessionRecorder::ContinueFrom(const std::string& checkedText, std::uint64_t lastCheck, bool fileHoldsIt,
                                   const std::string& how) {
  started_ = true;
  check_ = lastCheck;
  // Nothing of what was heard before goes on into the new session.
  finished_ = false;
  groupOpen_ = false;
  idleSinceRead_ = false;
  snapshot_.clear();
  snapshotDue_ = true;
  // What followed the last check is no part of the session; a file that
  // does not hold it holds a session given up.
  std::fflush(file_);
  if (::ftruncate(fileno(file_), static_cast<off_t>(fileHoldsIt ? checkedText.size() : 0)) != 0) {
    std::fprintf(stderr, "marrowdeep: cannot shorten the recording %s: %s\n", name_.c_str(), std::strerror(errno));
  }
  std::fseek(file_, 0, SEEK_END);
  if (!fileHoldsIt) Write(checkedText);
  WriteChecked("# The session went on from here, " + how + ".\n");
}

std::string SessionRecorder::WrittenText() {
  std::fflush(file_);
  std::string text;
  char buffer[65536];
  off_t at = 0;
  for (ssize_t got; (got = ::pread(fileno(file_), buffer, sizeof buffer, at)) > 0; at += got) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::unique_ptr<SessionRecorder> SessionRecorder::InMemory() {
  std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(nullptr, "the recording in memory"));
  recorder->file_ = ::open_memstream(&recorder->memory_, &recorder->memorySize_);
  if (recorder->file_ == nullptr) return nullptr;
  recorder->started_ = true;  // there is no file to take away
  return recorder;
}

SessionRecorder::~SessionRecorder() {
  // Only the file this recorder made: not one that replaced it meanwhile.
  struct stat made {};
  struct stat named {};
  if (!started_ && ::fstat(fileno(file_), &made) == 0 && ::lstat(name_.c_str(), &named) == 0 &&
      made.st_dev == named.st_dev && made.st_ino == named.st_ino) {
    ::unlink(name_.c_str());
  }
  if (file_ != nullptr) std::fclose(file_);
  std::free(memory_);
}

void SessionRecorder::Listen(SessionHooks& hooks, Backend& backend, const Game& g) {
  hooks.keyRead = [this, &backend](Machine&, const std::string& key) { KeyRead(key, backend.NowMicros()); };
  hooks.idleBegan = [this, &g](Machine&) { IdleBegan(g); };
  hooks.idleEnded = [this](std::int64_t clock) { IdleEnded(clock); };
}

void SessionRecorder::Write(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  if (!written && !writeFailed_) {
    writeFailed_ = true;
    std::fprintf(stderr, "marrowdeep: cannot write the recording %s: %s\n", name_.c_str(), std::strerror(errno));
  }
}

void SessionRecorder::WriteChecked(const std::string& lines) {
  check_ = NextCheck(check_, lines);
  Write(lines + CheckLine(check_));
}

void SessionRecorder::KeyRead(const std::string& key, std::int64_t clockMicros) {
  if (finished_) return;
  const std::string name = KeyNameForText(key);
  if (name.empty()) return;
  snapshotDue_ = true;
  if (groupOpen_ && !idleSinceRead_) {
    // Read without an empty poll since the last key: the replay must find it
    // in the buffer together with that one, so it joins that key's line,
    // which is the last of the file.
    // Its check is made again from the one before the group.
    groupNames_.push_back(name);
    std::fseek(file_, groupLineStart_, SEEK_SET);
    check_ = checkBeforeGroup_;
    WriteChecked(groupAtLine_ + KeysLine(groupNames_) + "\n");
    return;
  }
  // The clock the poll before the key ended at; a key the program found at
  // its very first poll has none, and takes the clock it was read at.
  groupAtLine_ = AtLine(idleSinceRead_ ? lastIdleClock_ : clockMicros) + "\n";
  groupLineStart_ = std::ftell(file_);
  checkBeforeGroup_ = check_;
  groupNames_ = {name};
  WriteChecked(groupAtLine_ + KeysLine(groupNames_) + "\n");
  groupOpen_ = true;
  idleSinceRead_ = false;
}

void SessionRecorder::IdleBegan(const Game& g) {
  if (finished_ || !snapshotDue_) return;
  snapshot_ = ExpectLines(g, false, 0);
  snapshotDue_ = false;
}

void SessionRecorder::IdleEnded(std::int64_t clockMicros) {
  lastIdleClock_ = clockMicros;
  idleSinceRead_ = true;
}

void SessionRecorder::Finish(const Game& g, const ProgramEnd& end) {
  if (finished_) return;
  finished_ = true;
  std::fseek(file_, 0, SEEK_END);
  std::vector<std::string> checks;
  if (end.reason != EndReason::WindowClosed) {
    checks = ExpectLines(g, true, end.exitCode);
  } else if (snapshotDue_) {
    // The window was closed while the last keys were still being acted on:
    // the state they lead to was never reached here.
    WriteChecked("# The window was closed before the program was done with the last keys: no checks.\n");
    return;
  } else {
    checks = snapshot_;
  }
  std::string text = end.reason == EndReason::WindowClosed
                         ? "# The state at the last key, where the window was closed.\n"
                         : "# The program ended after the last key; the checks are of its last screen.\n";
  for (const std::string& line : checks) text += line + "\n";
  WriteChecked(text);
}
