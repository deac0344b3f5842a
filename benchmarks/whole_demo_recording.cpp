/*
 * Plays the demo script through a headless game and, when a file is named, records the session as
 * it runs. Key reads and idle polls reach the recorder through the backend's overrides. The
 * recorder must be started and attached before the replay, and finished after it.
 */
#include "benchmarks/whole_demo_recording.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "session/recording_lines.h"
#include "session/session_recorder.h"
#include "shell/program.h"
#include "tools/replay/replay_driver.h"

namespace fs = std::filesystem;

namespace {

// A headless run heard by a recorder as a live backend's hooks would tell
// it: every key the program reads, and every empty poll's start and end.
class RecordedHeadless : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  // Null when no file is named; set together with game, so a non-null recorder means game can be
  // dereferenced.
  SessionRecorder* recorder = nullptr;
  const Game* game = nullptr;
  void KeyRead(Machine&, const std::string& key) override {
    if (recorder) recorder->KeyRead(key, NowMicros());
  }

 protected:
  void OnIdle(Machine& m) override {
    if (recorder) recorder->IdleBegan(*game);
    // Runs between the two reports, so the clock read for IdleEnded includes any time that passes
    // in here.
    HeadlessBackend::OnIdle(m);
    if (recorder) recorder->IdleEnded(NowMicros());
  }
};

}  // namespace

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool PlayWholeDemo(const fs::path& data, const fs::path* file, const std::string& dataFingerprint) {
  const std::string script = ReadFile(fs::path(SOURCE_DIR) / "tests" / "e2e" / "whole_demo.script");
  RecordedHeadless backend(ScriptStartOfDay(script));
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = data;
  std::unique_ptr<SessionRecorder> recorder;
  if (file) {
    std::string error;
    fs::remove(*file);
    recorder = SessionRecorder::Create(*file, error);
    recorder->Start(ScriptStartOfDay(script), "a benchmark", dataFingerprint);
    backend.recorder = recorder.get();
    backend.game = game.get();
  }
  std::istringstream in(script);
  std::ostringstream out;
  ReplayDriver driver(in, out);
  int status = 0;
  try {
    status = ReplayProgram(*game, backend, driver, false);
  } catch (...) {
    return false;  // a failed check
  }
  // Skipped when the replay throws; a nonzero status is still recorded before false is returned.
  if (recorder) recorder->Finish(*game, ProgramEnd{status, EndReason::Normal});
  return status == 0;
}
