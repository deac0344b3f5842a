// The session the window and the terminal keep in the player's state folder
// ($XDG_STATE_HOME/marrowdeep/, else ~/.local/state/marrowdeep/): its own
// recording, written as it is played, from which the next start of either
// program resumes it. One lock file in the folder, held for the whole run,
// lets one program at a time have the kept session.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session/resume_reading.h"
#include "session/session_recorder.h"

inline constexpr std::string_view kKeptSessionFile = "session.script";
inline constexpr std::string_view kKeptSessionLock = "session.lock";

struct KeptSession {
  std::filesystem::path folder;
  std::filesystem::path file;  // folder / kKeptSessionFile
  int lockFd = -1;
  std::unique_ptr<SessionRecorder> recorder;  // none when the session cannot be kept
  std::optional<ResumeReading> resume;        // the kept session to resume, if any
  std::string dataFingerprint;
  // Why the kept file was last put aside; empty while nothing was (a
  // display that cannot show standard error tells the player).
  std::string asideWhy;
  KeptSession() = default;
  KeptSession(const KeptSession&) = delete;
  KeptSession& operator=(const KeptSession&) = delete;
  ~KeptSession();
};

// The player's state folder; nothing when neither XDG_STATE_HOME (absolute)
// nor HOME names a place for it.
std::optional<std::filesystem::path> StateFolder();

// Takes the kept session for this run of `program` on `dataFolder`: resumes
// the one the folder holds, unless `fresh` (--new) or it is refused (another
// version, other data, a failed check: one line says so), in which case that
// file is kept aside and a new recording begins. When the folder cannot be
// had or another program holds the lock, one line says so and the session
// is not kept.
void OpenKeptSession(KeptSession& kept, std::string_view program, const std::filesystem::path& dataFolder,
                     bool fresh);
// The same in `folder`, for a program whose state folder is not the
// player's (the page's lives in its own file system); a fresh start when
// `freshWhy` is not empty, which says why the kept file is put aside.
void OpenKeptSessionIn(KeptSession& kept, std::string_view program, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& folder, std::string_view freshWhy);

// Renames the kept file aside in the state folder (never deleted), with one
// line saying why; the session then is no longer kept.
void PutKeptSessionAside(KeptSession& kept, std::string_view program, const std::string& why);

// Begins a new kept recording (after a resume that was put aside).
void BeginKeptSession(KeptSession& kept, std::string_view program);

// The session reached the closing screen: nothing is left to resume.
void DropKeptSession(KeptSession& kept);

// The kept file becomes `text` (a recording that ends with a check), in one
// step, and the kept recorder is on it; the session heard so far is given up.
// False, with one line saying why, when that could not be done: when the
// file could not be written, the kept file and its recorder are as they were;
// when it cannot be opened again, the session is no longer kept.
bool ReplaceKeptSession(KeptSession& kept, std::string_view program, const std::string& text);
