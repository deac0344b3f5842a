// The window's program resumes the session kept in the player's state
// folder (in the turn loop, inside a battle, at the death screen), and
// refuses one that is not this game's, keeping it aside; a session that
// ended in a fatal error is kept aside too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "session/data_fingerprint.h"
#include "session/recording_checks.h"
#include "tests/support/recording_text.h"
#include "session/recording_lines.h"
#include "tests/sdl/window_program.h"
#include "tests/support/cave_story.h"
#include "tests/support/replay_twin.h"
#include "tests/support/temp_folder.h"
#include "tools/replay/replay_driver.h"

namespace fs = std::filesystem;

namespace {

std::string Header(const std::string& version, const std::string& data) {
  return "# clock 10:00:00.000\n# version " + version + "\n# data " + data + "\n";
}

// Past the title into the first town, as the hero Aria.
const std::vector<std::string> kIntoTown = {"at 0.900000\nkeys space\n", "at 1.000000\nkeys enter\n",
                                            "at 1.100000\nkeys A r i a enter\n"};

std::string Recording(const std::string& version, const std::string& data, std::vector<std::string> keys) {
  keys.insert(keys.begin(), Header(version, data));
  return CheckedRecording(keys);
}

// The last state line of a replay of `script` on the shipped game; empty
// when a check of it fails.
std::string ReplayedState(const std::string& script) {
  HeadlessBackend backend(ScriptStartOfDay(script));
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = GAME_DIR;
  std::istringstream in(script);
  std::ostringstream out;
  ReplayDriver driver(in, out);
  try {
    if (ReplayProgram(*game, backend, driver, true) != 0) return "";
  } catch (...) {
    return "";
  }
  const std::string text = out.str();
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end + 1);
}

std::vector<fs::path> KeptAside(const fs::path& state) {
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(state)) {
    if (entry.path().filename().string().starts_with("session-kept-")) aside.push_back(entry.path());
  }
  return aside;
}

TEST(WindowResume, ResumesTheKeptSessionOrKeepsARefusedOneAsideAndStartsFresh) {
  const std::string version = MARROWDEEP_VERSION;
  const std::string data = DataFolderFingerprint(GAME_DIR);
  const std::string whole = Recording(version, data, kIntoTown);
  std::string edited = whole;
  edited.replace(edited.find("keys A r i a"), 12, "keys B r i a");
  struct Case {
    const char* what;
    std::string kept;
    const char* says;  // on standard error
    bool resumes;
    std::vector<std::string> options = {};
  };
  const Case cases[] = {
      {"whole", whole, "resumed the session", true},
      {"its last line cut off", whole + "at 1.200000\nkeys do", "resumed the session", true},
      {"another version", Recording("0.1", data, kIntoTown), "another version (0.1)", false},
      {"other data", Recording(version, "0123456789abcdef", kIntoTown), "played on other data", false},
      {"an edited line", edited, "a check fails", false},
      {"its keys end the program", Recording(version, data, {"at 0.900000\nkeys space\n", "at 1.0\nkeys up enter\n"}),
       "the kept session ended before it was resumed", false},
      {"--new", whole, "--new starts a fresh game", false, {"--new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    const fs::path state = home.path() / ".local" / "state" / "marrowdeep";
    fs::create_directories(state);
    const fs::path kept = home.Write(".local/state/marrowdeep/session.script", c.kept);
    const fs::path record = home.path() / "record.script";
    {
      std::vector<std::string> args = {"--data", GAME_DIR, "--record", record.string()};
      args.insert(args.end(), c.options.begin(), c.options.end());
      WindowProgram program(home.path(), args);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (program.Errors().find(c.says) == std::string::npos && !program.Ended(0) &&
             std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      // Give it a moment at its wait: the first live poll writes nothing yet.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(program.Ended(0), std::nullopt) << program.Errors();
      EXPECT_NE(program.Errors().find(c.says), std::string::npos) << program.Errors();
      program.Stop();
    }
    const std::string after = ReadWholeFile(kept);
    if (c.resumes) {
      EXPECT_TRUE(KeptAside(state).empty());
      EXPECT_NE(after.find("resumed in the window"), std::string::npos) << after;
      EXPECT_EQ(after.find("keys do\n"), std::string::npos) << "a cut line is no part of the session";
      // The window's checks of where it was left hold in a replay.
      const std::string last = ReplayedState(after);
      EXPECT_NE(last.find("\"AreaId\":1,"), std::string::npos) << last << after;
      EXPECT_NE(last.find("\"Name\":\"Aria\""), std::string::npos) << last;
      // --record holds the session from its first start.
      EXPECT_EQ(ReadWholeFile(record), after);
    } else {
      const std::vector<fs::path> aside = KeptAside(state);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadWholeFile(aside[0]), c.kept) << "kept aside as it was";
      EXPECT_TRUE(after.starts_with("# clock ")) << "a fresh session is kept instead";
      EXPECT_EQ(after.find("resumed in"), std::string::npos);
    }
  }
}

// Waits up to a minute for `text` on the program's standard error.
bool Says(WindowProgram& program, const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (program.Errors().find(text) == std::string::npos) {
    if (program.Ended(0) || std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

TEST(WindowResume, OneProgramAtATimeHasTheKeptSession) {
  TempFolder home;
  fs::create_directories(home.path() / ".local" / "state" / "marrowdeep");
  const fs::path kept = home.Write(".local/state/marrowdeep/session.script",
                                   Recording(MARROWDEEP_VERSION, DataFolderFingerprint(GAME_DIR), kIntoTown));
  WindowProgram first(home.path(), {"--data", GAME_DIR});
  ASSERT_TRUE(Says(first, "resumed the session")) << first.Errors();
  const fs::path other = home.path() / "other";
  fs::create_directories(other);
  // The second has the same state folder (through a link above it), its
  // standard error elsewhere.
  fs::create_directories(other / ".local");
  fs::create_directory_symlink(home.path() / ".local" / "state", other / ".local" / "state");
  WindowProgram second(other, {"--data", GAME_DIR});
  EXPECT_TRUE(Says(second, "another game has the kept session; this one starts fresh and is not kept"))
      << second.Errors();
  second.Stop();
  first.Stop();
  EXPECT_NE(ReadWholeFile(kept).find("resumed in the window"), std::string::npos) << "the first one's, untouched";
}

// A recording as the recorder writes it, grown write by write: each followed
// by its check, chained from the one before.
struct CheckedRecording {
  std::string text;
  std::uint64_t check = kFirstCheck;

  void Append(const std::string& lines) {
    check = NextCheck(check, lines);
    text += lines + CheckLine(check);
  }
  // Goes on from a file the program left, after its last check.
  void ContinueFrom(const std::string& file) {
    text = file;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) ReadCheckLine(line, check);
  }
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The window takes no keys on the dummy driver: each leg of the story is
// played into the kept recording as a live session writes it (the clock a
// moment on at every key, the twin telling what the game did), and the
// window resumes it and is closed. It must have come back to the state and
// the screen the replay reaches there (its checks, field by field and the
// screen's fingerprint, hold in a replay), and the next leg goes on from
// the file it left. A session left while the death curtain falls has its
// last key as the fatal blow: the window comes back where the curtain ends.
TEST(WindowResume, ComesBackInsideABattleAndAtTheDeathScreenAndReplaysWhole) {
  TempFolder home;
  const fs::path state = home.path() / ".local" / "state" / "marrowdeep";
  fs::create_directories(state);
  const fs::path kept = state / "session.script";
  RecordingTwin twin(REPLAY_TOOL, GAME_DIR);
  const CaveRouter stepTo = [&](CaveCell c) {
    return FirstStep(twin.Ask("route " + std::to_string(c.column) + " " + std::to_string(c.row) + "\n"));
  };
  CheckedRecording recording;
  recording.Append(Header(MARROWDEEP_VERSION, DataFolderFingerprint(GAME_DIR)));
  std::int64_t clock = 900'000;
  CavePlayer player;
  Seen seen = ReadSeen(twin.Follow(recording.text));
  for (const CaveLeg& leg : CaveLegs()) {
    SCOPED_TRACE(leg.where);
    for (int keys = 0;; ++keys) {
      player.See(seen);
      if (leg.reached(seen, player)) break;
      ASSERT_LT(keys, 3000) << "the leg's end never came, at " << ChainText(seen.waiting);
      const std::string key = player.NextKey(seen, stepTo);
      ASSERT_FALSE(::testing::Test::HasFailure()) << ChainText(seen.waiting);
      if (key.empty()) {
        // Standing on a way out: the game moves on by itself while the
        // player waits, and his next key comes later. The twin's moment of
        // waiting is no part of the recording: at the next key a new twin
        // replays the recording alone.
        clock += 500'000;
        seen = ReadSeen(twin.Follow(recording.text + AtLine(clock) + "\nwait 0.05\n"));
        continue;
      }
      clock += 150'000;
      recording.Append(AtLine(clock) + "\n" + KeysLine({key}) + "\n");
      seen = ReadSeen(twin.Follow(recording.text));
      ASSERT_FALSE(seen.waiting.empty()) << recording.text;
    }
    home.Write(".local/state/marrowdeep/session.script", recording.text);
    {
      WindowProgram program(home.path(), {"--data", GAME_DIR});
      ASSERT_TRUE(Says(program, "resumed the session")) << program.Errors();
      // Give it a moment at its wait: the first live poll writes nothing yet.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      program.Stop();
    }
    const std::string left = ReadWholeFile(kept);
    ASSERT_TRUE(left.starts_with(recording.text));
    ASSERT_EQ(Count(left, "resumed in the window"), Count(recording.text, "resumed in the window") + 1);
    EXPECT_NE(left.find("# The state at the last key, where the window was closed.\n", recording.text.size()),
              std::string::npos)
        << left.substr(recording.text.size());
    const std::string replayed = ReplayedState(left);
    ASSERT_FALSE(replayed.empty()) << "the window's checks of where it came back fail in a replay:\n"
                                   << left.substr(recording.text.size());
    EXPECT_EQ(ReadSeen(replayed).waiting, seen.waiting);
    recording.ContinueFrom(left);
  }
  // The whole, with every break, ends where the story does.
  const std::string last = ReplayedState(recording.text);
  EXPECT_NE(last.find("\"waiting\":[\"GameLoop\"]"), std::string::npos) << last;
  EXPECT_NE(last.find("\"AreaId\":1,"), std::string::npos) << last;
  EXPECT_TRUE(player.died());
}

// A session whose fatal error's report was up when the window was closed
// ended in that error: it is kept aside, not resumed into the report again.
TEST(WindowResume, ASessionClosedAtAFatalErrorsReportIsKeptAsideAndTheNextStartIsFresh) {
  // Data without the first town's map: the new game ends in "File not found".
  TempFolder data;
  fs::copy(GAME_DIR, data.path(), fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(data.path() / "maps" / "town1.map"));
  TempFolder home;
  const fs::path state = home.path() / ".local" / "state" / "marrowdeep";
  fs::create_directories(state);
  const std::string played = Recording(MARROWDEEP_VERSION, DataFolderFingerprint(data.path()), kIntoTown);
  home.Write(".local/state/marrowdeep/session.script", played);
  {
    WindowProgram program(home.path(), {"--data", data.path().string()});
    ASSERT_TRUE(Says(program, "File not found in module")) << program.Errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    program.Stop();
    EXPECT_NE(program.Errors().find("the session ended in a fatal error"), std::string::npos) << program.Errors();
  }
  const std::vector<fs::path> aside = KeptAside(state);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadWholeFile(aside[0]).starts_with(played));
  {
    WindowProgram program(home.path(), {"--data", data.path().string()});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(program.Ended(0), std::nullopt) << program.Errors();
    EXPECT_EQ(program.Errors().find("resumed"), std::string::npos) << program.Errors();
    program.Stop();
  }
  EXPECT_EQ(KeptAside(state).size(), 1u);
}

}  // namespace
