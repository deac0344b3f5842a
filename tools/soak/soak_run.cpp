/*
 * Plays the program once on a headless backend and turns however it stops into a RunOutcome. At
 * each idle point the backend calls back into Play, which checks the state, counts turns, adds any
 * fresh input to the script and then lets the replay driver read from it. The program is left by
 * exceptions, for a broken check as for a normal end, and they are sorted into the outcome.
 */
#include "tools/soak/soak_run.h"

#include <memory>
#include <sstream>

#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "game/game.h"
#include "shell/program.h"
#include "tools/replay/replay_driver.h"

namespace {

// Unwinds the program from an idle point whose check failed.
struct CheckFailed {
  BrokenCheck broken;
};

bool IsKeyLine(const std::string& line) { return line.starts_with("key ") || line.starts_with("code "); }

// With `more` null the script is complete from the start; otherwise it grows at each idle point.
RunOutcome Play(const std::filesystem::path& dataDir, long long startOfDayMillis,
                const std::vector<std::string>& given, const std::function<std::string(const Game&)>* more) {
  RunOutcome outcome;
  std::stringstream script;
  for (const std::string& line : given) script << line;
  std::ostringstream stateLines;  // the driver's report, not needed here
  ReplayDriver driver(script, stateLines);
  HeadlessBackend backend(startOfDayMillis);
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = dataDir;
  backend.onIdle = [&](Machine&) {
    const Game& g = *game;
    // The check comes before new input is asked for, so the recorded lines stop at those that led
    // to the broken state.
    if (BrokenCheck broken = CheckInvariants(g); !broken.check.empty()) throw CheckFailed{broken};
    if (AtTurnLoop(g)) {
      ++outcome.turns;
      outcome.areas.insert(g.AreaId);
    }
    if (more) {
      // Split into lines, so that the run can be told again line by line.
      std::istringstream lines((*more)(g));
      for (std::string line; std::getline(lines, line);) {
        outcome.lines.push_back(line + "\n");
        // Must be in the stream before OnIdle below reads it.
        script << outcome.lines.back();
        if (IsKeyLine(line)) ++outcome.keys;
      }
    }
    driver.OnIdle(*game);
  };
  try {
    RunProgram(*game);
  } catch (const CheckFailed& failed) {
    outcome.broken = failed.broken;
  } catch (const ProgramEnd& end) {
    // Running out of script is the normal end of a run; any other reason means the program stopped
    // by itself, and a fatal error also counts as a broken check.
    outcome.endedByProgram = end.reason != EndReason::ScriptEnded;
    if (end.reason == EndReason::FatalError) {
      outcome.broken = {"the program ends only when the player ends it",
                        "it stopped with " + std::string(ErrorMessage(end.exitCode))};
    }
  } catch (const std::exception& error) {
    outcome.broken = {"the program ends only when the player ends it", std::string("it threw: ") + error.what()};
  }
  // A given script was not recorded during play, so its lines and keys are filled in here.
  if (!more) {
    outcome.lines = given;
    for (const std::string& line : given) outcome.keys += IsKeyLine(line) ? 1 : 0;
  }
  return outcome;
}

}  // namespace

RunOutcome PlayGeneratedRun(const std::filesystem::path& dataDir, long long startOfDayMillis,
                            const std::function<std::string(const Game&)>& more) {
  return Play(dataDir, startOfDayMillis, {}, &more);
}

RunOutcome PlayScript(const std::filesystem::path& dataDir, long long startOfDayMillis,
                      const std::vector<std::string>& lines) {
  return Play(dataDir, startOfDayMillis, lines, nullptr);
}
