/*
 * Keeps the running game's recording in a private state folder and settles at start whether an
 * earlier one is resumed, put aside or dropped. Opening takes a lock, hands an existing file to a
 * recorder and then reads it; a usable reading lands in kept.resume while the recorder stays on
 * the same file. Starting over from an existing file first puts it aside or drops it, then creates
 * a new recording. When no recording can be set up, that is reported and kept.recorder stays
 * empty.
 */
#include "programs/kept_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "programs/run_session.h"
#include "programs/state_files.h"
#include "session/data_fingerprint.h"

KeptSession::~KeptSession() {
  // The recorder goes before the lock, so that no other game can claim the session while this one
  // is still finishing with it.
  recorder.reset();
  if (lockFd >= 0) ::close(lockFd);
}

std::optional<std::filesystem::path> StateFolder() {
  // XDG asks that a relative XDG_STATE_HOME be passed over.
  if (const std::optional<std::string> state = EnvironmentVariable("XDG_STATE_HOME");
      state && std::filesystem::path(*state).is_absolute()) {
    return std::filesystem::path(*state) / "marrowdeep";
  }
  if (const std::optional<std::string> home = EnvironmentVariable("HOME")) {
    return std::filesystem::path(*home) / ".local" / "state" / "marrowdeep";
  }
  return std::nullopt;
}

namespace {

// Makes the folder and any missing parent, readable by the player alone;
// true when `folder` then is a real folder (not a link to one).
bool MakePrivateFolder(const std::filesystem::path& folder) {
  std::filesystem::path part;
  for (const std::filesystem::path& piece : folder) {
    part /= piece;
    // The root is there; some file systems (the page's) refuse to make it
    // with another error than EEXIST.
    if (part == part.root_path()) continue;
    // EEXIST lets existing parents pass, links among them; the mode 0700 applies only to folders
    // made here.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  // lstat does not follow a link, and the test also catches a plain file that EEXIST let through.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// A new recording at kept.file, which nothing holds (the lock is ours).
void CreateRecording(KeptSession& kept, std::string_view program) {
  std::string error;
  kept.recorder = SessionRecorder::Create(kept.file, error);
  if (!kept.recorder) ReportProblem(program, "the session is not kept: " + error);
}

}  // namespace

void OpenKeptSession(KeptSession& kept, std::string_view program, const std::filesystem::path& dataFolder,
                     bool fresh) {
  const std::optional<std::filesystem::path> folder = StateFolder();
  if (!folder) {
    ReportProblem(program, "the session is not kept: no state folder can be made (HOME is not set)");
    return;
  }
  OpenKeptSessionIn(kept, program, dataFolder, *folder, fresh ? "--new starts a fresh game" : "");
}

void OpenKeptSessionIn(KeptSession& kept, std::string_view program, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& folder, std::string_view freshWhy) {
  if (!MakePrivateFolder(folder)) {
    ReportProblem(program, "the session is not kept: no state folder can be made at " + folder.string());
    return;
  }
  kept.folder = folder;
  kept.file = folder / kKeptSessionFile;
  const std::filesystem::path lock = folder / kKeptSessionLock;
  // The lock sits on a file of its own because the session file gets renamed and replaced, which
  // would carry a lock on it away. It lasts as long as this descriptor stays open.
  kept.lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (kept.lockFd < 0 || ::flock(kept.lockFd, LOCK_EX | LOCK_NB) != 0) {
    ReportProblem(program, kept.lockFd < 0 ? "the session is not kept: cannot open " + lock.string() + ": " +
                                                 std::strerror(errno)
                                           : "another game has the kept session; this one starts fresh and is not kept");
    if (kept.lockFd >= 0) ::close(kept.lockFd);
    // -1 tells BeginKeptSession and the destructor that no lock is held.
    kept.lockFd = -1;
    return;
  }
  kept.dataFingerprint = DataFolderFingerprint(dataFolder);

  // Without O_CREAT a missing file shows as ENOENT, the plain first start. A link fails under
  // O_NOFOLLOW and goes the way of a file that cannot be opened.
  const int fd = ::open(kept.file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      CreateRecording(kept, program);
    } else {
      PutKeptSessionAside(kept, program, std::string("it cannot be opened: ") + std::strerror(errno));
      CreateRecording(kept, program);
    }
    return;
  }
  std::string error;
  kept.recorder = SessionRecorder::Adopt(fd, kept.file, error);
  if (!kept.recorder) {
    ::close(fd);
    ReportProblem(program, "the session is not kept: " + error);
    return;
  }
  // Tested only after Adopt has succeeded, so a file the recorder refuses stays in place even when
  // a fresh game was asked for.
  if (!freshWhy.empty()) {
    PutKeptSessionAside(kept, program, std::string(freshWhy));
    CreateRecording(kept, program);
    return;
  }
  std::string refusal;
  // After a successful Adopt this function no longer closes fd. The text has to be read before a
  // branch below resets the recorder.
  std::optional<ResumeReading> reading = ReadForResume(ReadAll(fd), MARROWDEEP_VERSION, kept.dataFingerprint, refusal);
  if (!reading) {
    PutKeptSessionAside(kept, program, "the kept session is not resumed: " + refusal);
    CreateRecording(kept, program);
  } else if (reading->polls.empty()) {
    // Nothing was played: a fresh start is the same game.
    DropKeptSession(kept);
    CreateRecording(kept, program);
  } else {
    kept.resume = std::move(reading);
  }
}

void PutKeptSessionAside(KeptSession& kept, std::string_view program, const std::string& why) {
  kept.recorder.reset();
  kept.resume.reset();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local {};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first name carries the stamp alone; further ones in the same second end in -1, -2 and so
  // on. The lstat is needed because rename would silently replace an existing file.
  for (int n = 0; n < 1000; ++n) {
    const std::filesystem::path aside =
        kept.folder / ("session-kept-" + std::string(stamp) + (n == 0 ? "" : "-" + std::to_string(n)) + ".script");
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (::rename(kept.file.c_str(), aside.c_str()) == 0) {
      kept.asideWhy = why;
      ReportProblem(program, why + "; it is kept as " + aside.string());
      return;
    }
    // Another number would not cure a failed rename, so the search ends here.
    break;
  }
  ReportProblem(program, why + "; it could not be put aside: " + std::strerror(errno));
}

void BeginKeptSession(KeptSession& kept, std::string_view program) {
  // The lock decides, not the recorder: DropKeptSession leaves the lock held, so a new recording
  // can follow it.
  if (kept.lockFd >= 0) CreateRecording(kept, program);
}

void DropKeptSession(KeptSession& kept) {
  kept.recorder.reset();
  kept.resume.reset();
  if (!kept.file.empty()) ::unlink(kept.file.c_str());
}

bool ReplaceKeptSession(KeptSession& kept, std::string_view program, const std::string& text) {
  std::string error;
  // A failure here leaves the old recorder in place, while one after the write ends the recording.
  if (!kept.recorder || !WriteFileWhole(kept.file, text, error)) {
    ReportProblem(program, "the kept session is not replaced: " + (kept.recorder ? error : "it is not kept"));
    return false;
  }
  // Opened by its name again: what the old recorder holds is the file the
  // rename took away.
  const int fd = ::open(kept.file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  std::unique_ptr<SessionRecorder> recorder = fd < 0 ? nullptr : SessionRecorder::Adopt(fd, kept.file, error);
  if (!recorder) {
    if (fd >= 0) ::close(fd);
    ReportProblem(program, "the session is no longer kept: " + (fd < 0 ? std::string(std::strerror(errno)) : error));
    kept.recorder.reset();
    return false;
  }
  kept.recorder = std::move(recorder);
  return true;
}
