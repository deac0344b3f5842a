#include "programs/live_run.h"

#include <vector>

#include "game/game.h"
#include "platform/live_backend.h"
#include "programs/run_session.h"

bool OpenRecording(const std::optional<std::filesystem::path>& file, std::unique_ptr<SessionRecorder>& recorder,
                   std::string& error) {
  if (!file) return true;
  recorder = SessionRecorder::Create(*file, error);
  return recorder != nullptr;
}

namespace {

// The recorders of the run: the kept one and --record's.
std::vector<SessionRecorder*> Recorders(LiveStart& start) {
  std::vector<SessionRecorder*> recorders;
  for (SessionRecorder* recorder : {start.kept.recorder.get(), start.recorder.get()}) {
    if (recorder != nullptr) recorders.push_back(recorder);
  }
  return recorders;
}

// Every recorder hears the session.
void ListenAll(LiveStart& start, LiveBackend& backend, const Game& game) {
  std::vector<SessionHooks> each;
  for (SessionRecorder* recorder : Recorders(start)) recorder->Listen(each.emplace_back(), backend, game);
  backend.session.keyRead = [each](Machine& m, const std::string& key) {
    for (const SessionHooks& hooks : each) hooks.keyRead(m, key);
  };
  backend.session.idleBegan = [each](Machine& m) {
    for (const SessionHooks& hooks : each) hooks.idleBegan(m);
  };
  backend.session.idleEnded = [each](std::int64_t clock) {
    for (const SessionHooks& hooks : each) hooks.idleEnded(clock);
  };
}

void StartRecordings(LiveStart& start, LiveBackend& backend, const Game& game, const std::string& place) {
  for (SessionRecorder* recorder : Recorders(start)) {
    recorder->Start(backend.MidnightOffsetMillis(), place, start.kept.dataFingerprint);
  }
  ListenAll(start, backend, game);
}

// The kept session is played into the program; when it has reached its
// last poll the recordings go on from it, and the player is told.
void ResumeKeptSession(LiveStart& start, LiveBackend& backend, const Game& game, const std::string& place) {
  const ResumeReading& reading = *start.kept.resume;
  backend.ResumeFrom(reading.polls, reading.startOfDayMillis, [&start, &backend, &game, place] {
    const ResumeReading& resumed = *start.kept.resume;
    if (start.kept.recorder) start.kept.recorder->ContinueFrom(resumed.checkedText, resumed.lastCheck, true, place);
    if (start.recorder) start.recorder->ContinueFrom(resumed.checkedText, resumed.lastCheck, false, place);
    ListenAll(start, backend, game);
    ReportProblem(start.program,
                  "resumed the session left off in " + start.kept.file.string() + "; " + start.freshStartHint);
    backend.SayResumed("resumed where you left off");
  });
}

}  // namespace

ProgramEnd RunLive(std::unique_ptr<Game>& game, LiveBackend& backend, LiveStart& start, const std::string& place) {
  ProgramEnd end;
  if (start.kept.resume) {
    ResumeKeptSession(start, backend, *game, place);
    end = RunToEnd(*game);
    if (backend.Resuming()) {
      // The kept session ended before it was back: it is put aside, so that
      // it cannot end every start again, and a fresh game is played.
      const std::string why = "the kept session ended before it was resumed";
      PutKeptSessionAside(start.kept, start.program, why);
      backend.SayNotResumed(why);
      backend.RestartClock();
      game = MakeGame(backend, start.dataFolder);
      BeginKeptSession(start.kept, start.program);
      start.kept.resume.reset();
    }
  }
  if (!start.kept.resume) {
    StartRecordings(start, backend, *game, place);
    end = RunToEnd(*game);
  }
  for (SessionRecorder* recorder : Recorders(start)) recorder->Finish(*game, end);
  backend.session = {};
  if (end.reason == EndReason::Normal) DropKeptSession(start.kept);
  if (end.reason == EndReason::FatalError && start.kept.recorder) {
    PutKeptSessionAside(start.kept, start.program, "the session ended in a fatal error");
  }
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
