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
// it to whoever asks (window.marrowdeep.recording()).
constexpr const char* kRecordingFile = "/session.script";

}  // namespace

int main() {
  WebBackend backend;
  // The page keeps no session of its own yet: only the recording it offers.
  LiveStart start;
  start.program = "marrowdeep";
  start.dataFolder = "/game";
  std::unique_ptr<Game> game = MakeGame(backend, start.dataFolder);
  std::string error;
  start.recorder = SessionRecorder::Create(kRecordingFile, error);
  if (start.recorder) {
    backend.OfferRecording(kRecordingFile);
  } else {
    ReportProblem(start.program, error);
  }
  // A page has nobody to give an exit status to; what counts is the screen
  // the program ended on. A fatal error has waited for its key already.
  RunLive(game, backend, start, "a browser page");
  backend.KeepClosingScreen(*game, ScreenTextUtf8(game->screen).c_str());
}
