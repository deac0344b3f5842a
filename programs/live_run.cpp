#include "programs/live_run.h"

#include "game/game.h"
#include "platform/live_backend.h"
#include "programs/run_session.h"

bool OpenRecording(const std::optional<std::filesystem::path>& file, std::unique_ptr<SessionRecorder>& recorder,
                   std::string& error) {
  if (!file) return true;
  recorder = SessionRecorder::Create(*file, error);
  return recorder != nullptr;
}

ProgramEnd RunRecorded(Game& game, LiveBackend& backend, SessionRecorder* recorder, const std::string& place) {
  if (recorder == nullptr) return RunToEnd(game);
  recorder->Start(backend.MidnightOffsetMillis(), place);
  recorder->Listen(backend.session, backend, game);
  const ProgramEnd end = RunToEnd(game);
  recorder->Finish(game, end);
  backend.session = {};
  return end;
}

ProgramEnd HoldLastScreen(Game& game, LiveBackend& backend, const ProgramEnd& end) {
  if (end.reason != EndReason::Normal) return end;
  try {
    backend.WaitForAnyKey(game);
  } catch (const ProgramEnd& during) {
    return during;
  }
  return end;
}
