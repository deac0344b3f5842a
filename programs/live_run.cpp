#include "programs/live_run.h"

#include <functional>
#include <vector>

#include "game/game.h"
#include "platform/live_backend.h"
#include "programs/run_session.h"
#include "programs/save_slots.h"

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

// `reading` is played into the program; once it is back, the recordings go
// on from it, the kept one in its own file (which holds it already when
// `keptHoldsIt`), and `back` tells the player.
void PlayRecordingIn(LiveStart& start, LiveBackend& backend, const Game& game, const ResumeReading& reading,
                     bool keptHoldsIt, const std::string& how, std::function<void()> back) {
  backend.ResumeFrom(reading.polls, reading.startOfDayMillis,
                     [&start, &backend, &game, &reading, keptHoldsIt, how, back = std::move(back)] {
                       // A kept file that cannot be given the slot's text in
                       // one step is written over where it is.
                       const bool holds =
                           keptHoldsIt || ReplaceKeptSession(start.kept, start.program, reading.checkedText);
                       for (SessionRecorder* recorder : Recorders(start)) {
                         recorder->ContinueFrom(reading.checkedText, reading.lastCheck,
                                                recorder == start.kept.recorder.get() && holds, how);
                       }
                       ListenAll(start, backend, game);
                       back();
                     });
}

// What a run of the game is played from.
enum class PlayedFrom { Nothing, KeptSession, Slot };

// A new game on the backend, its clock from zero, for the next run.
void NewGame(std::unique_ptr<Game>& game, LiveBackend& backend, const LiveStart& start) {
  backend.session = {};
  backend.RestartClock();
  game = MakeGame(backend, start.dataFolder);
}

}  // namespace

ProgramEnd RunLive(std::unique_ptr<Game>& game, LiveBackend& backend, LiveStart& start, const std::string& place) {
  SaveSlots slots;
  backend.slotKey = [&](Machine&, KeyActionKind key) { ActOnSlotKey(slots, start.kept, start.program, backend, key); };
  PlayedFrom from = start.kept.resume ? PlayedFrom::KeptSession : PlayedFrom::Nothing;
  bool announceResume = true;  // not when the game comes back after a refused slot
  ProgramEnd end;
  while (true) {
    switch (from) {
      case PlayedFrom::Nothing: StartRecordings(start, backend, *game, place); break;
      case PlayedFrom::KeptSession:
        PlayRecordingIn(start, backend, *game, *start.kept.resume, true, "resumed in " + place,
                        [&start, &backend, announceResume] {
                          if (!announceResume) return;
                          ReportProblem(start.program, "resumed the session left off in " + start.kept.file.string() +
                                                           "; " + start.freshStartHint);
                          backend.SayToPlayer("resumed where you left off");
                        });
        break;
      case PlayedFrom::Slot: {
        const std::string name = "slot " + std::to_string(slots.loading);
        PlayRecordingIn(start, backend, *game, *slots.reading, false, "loaded from " + name + " in " + place,
                        [&start, &backend, name] {
                          ReportProblem(start.program, "loaded " + name + "; it is the kept session now");
                          backend.SayToPlayer("loaded " + name);
                        });
        break;
      }
    }
    end = RunToEnd(*game);
    if (end.reason == EndReason::SlotLoaded) {
      from = PlayedFrom::Slot;
    } else if (!backend.Resuming()) {
      break;
    } else if (from == PlayedFrom::KeptSession) {
      // The kept session ended before it was back: it is put aside, so that
      // it cannot end every start again, and a fresh game is played.
      const std::string why = "the kept session ended before it was resumed";
      PutKeptSessionAside(start.kept, start.program, why);
      backend.SayNotResumed(why);
      BeginKeptSession(start.kept, start.program);
      start.kept.resume.reset();
      from = PlayedFrom::Nothing;
    } else {
      // A slot whose game ends before it is back is refused, and the game
      // the player left comes back from the kept session, which still is it.
      ReportProblem(start.program, "slot " + std::to_string(slots.loading) +
                                       " is not loaded: its game ends before it is back; the game goes on");
      backend.SayToPlayer("slot " + std::to_string(slots.loading) + " is not loaded");
      std::string refusal;
      if (start.kept.recorder) {
        start.kept.resume =
            ReadForResume(start.kept.recorder->WrittenText(), MARROWDEEP_VERSION, start.kept.dataFingerprint, refusal);
      }
      announceResume = false;
      from = PlayedFrom::KeptSession;
      if (!start.kept.resume) {
        PutKeptSessionAside(start.kept, start.program, "the kept session cannot be read back: " + refusal);
        BeginKeptSession(start.kept, start.program);
        from = PlayedFrom::Nothing;
      }
    }
    NewGame(game, backend, start);
  }
  backend.slotKey = nullptr;
  slots.reading.reset();
  for (SessionRecorder* recorder : Recorders(start)) recorder->Finish(*game, end);
  backend.session = {};
  if (end.reason == EndReason::Normal) DropKeptSession(start.kept);
  if ((end.reason == EndReason::FatalError || end.atFatalErrorReport) && start.kept.recorder) {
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
