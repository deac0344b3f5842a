// The game in a browser page. The page's script starts the program once it
// and its packaged content have loaded; the content sits in /game.
#include <memory>
#include <string>

#include "platform/closing_text.h"
#include "platform/web/web_backend.h"
#include "programs/live_run.h"
#include "programs/run_session.h"
#include "session/session_recorder.h"

namespace {

// The session as --record writes it, in the program's memory; the page hands
// it to whoever asks (window.marrowdeep.recording()). Unlike the kept one it
// holds the whole session from its first start, and it exists in every page.
constexpr const char* kRecordingFile = "/session.script";

// The page's state folder: the page fills it from the browser's storage
// before the session is opened, and keeps in storage what it holds after.
constexpr const char* kStateFolder = "/state";

// The kept session as the window and the terminal keep theirs, in the
// folder the page keeps; or none, with the player told why.
void KeepSession(WebBackend& backend, LiveStart& start) {
  std::string notKept;
  switch (backend.ClaimKeptSession(kStateFolder, std::string(kKeptSessionFile).c_str())) {
    case kPageKeepSession: OpenKeptSessionIn(start.kept, start.program, start.dataFolder, kStateFolder, ""); break;
    case kPageKeepFreshSession:
      OpenKeptSessionIn(start.kept, start.program, start.dataFolder, kStateFolder, "the player started a new game");
      return;
    case kPageOtherPageKeeps:
      notKept = "Another page of this site has the kept game: this one plays a new game that is not kept.";
      break;
    case kPageNoStorage:
      notKept = "The browser gives this page no storage: the game is not kept.";
      break;
  }
  if (!notKept.empty()) {
    ReportProblem(start.program, notKept);
    backend.Tell(notKept);
  } else if (!start.kept.asideWhy.empty()) {
    backend.SayNotResumed(start.kept.asideWhy);
  }
}

}  // namespace

int main() {
  WebBackend backend;
  LiveStart start;
  start.program = "marrowdeep";
  start.dataFolder = "/game";
  start.freshStartHint = "the New game button starts a fresh game";
  std::unique_ptr<Game> game = MakeGame(backend, start.dataFolder);
  std::string error;
  start.recorder = SessionRecorder::Create(kRecordingFile, error);
  if (start.recorder) {
    backend.OfferRecording(kRecordingFile);
  } else {
    ReportProblem(start.program, error);
  }
  KeepSession(backend, start);
  // A page has nobody to give an exit status to; what counts is the screen
  // the program ended on. A fatal error has waited for its key already.
  RunLive(game, backend, start, "a browser page");
  backend.KeepClosingScreen(*game, ScreenTextUtf8(game->screen).c_str());
}
