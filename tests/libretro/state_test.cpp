// Save states: one taken in the middle of a battle and loaded later, and an
// older one loaded as rewind does, must play on exactly as the run without
// them; and the core leaves nothing behind when it is unloaded.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/libretro/libretro_frontend.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every run starts at the same time of day, so its random draws are the same.
std::unique_ptr<LibretroFrontend> LoadCore() {
  setenv("MARROWDEEP_LIBRETRO_CLOCK", "09:15:00", 1);
  std::string error;
  auto frontend = std::make_unique<LibretroFrontend>(LIBRETRO_CORE, error);
  EXPECT_TRUE(frontend->loaded()) << error;
  return frontend;
}

// A command's output and whether it exited 0.
bool Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The recording inside a state of the core.
std::string RecordingOf(const std::vector<std::uint8_t>& state) {
  const std::string text(state.begin(), state.end());
  const std::size_t at = text.find("\nrecording ");
  if (at == std::string::npos) return "";
  const std::size_t length = std::stoul(text.substr(at + 11));
  return text.substr(text.find('\n', at + 1) + 1, length);
}

// The replay tool's state line after playing the state's recording and
// letting the turns after its last key run for half a second.
std::string StateLineOf(const fs::path& folder, const std::vector<std::uint8_t>& state) {
  std::ofstream(folder / "state.script") << RecordingOf(state) << "wait 0.5\nstate\n";
  std::string output;
  EXPECT_TRUE(Run(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " + Quoted(folder / "state.script"),
                  output))
      << output;
  return output;
}

// Whether the state's recording leads into a battle: its choice, or one of
// its messages, waiting for a key.
bool InBattle(const fs::path& folder, const std::vector<std::uint8_t>& state) {
  return StateLineOf(folder, state).find(R"("waiting":["GameLoop","RunBattle")") != std::string::npos;
}

// The keys `walk` takes from where the script leaves the hero: the replay
// tool's routes.
std::vector<std::vector<std::string>> Routes(const fs::path& folder, const std::string& script) {
  std::ofstream(folder / "routes.script") << script;
  std::string output;
  EXPECT_TRUE(Run(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " " + Quoted(folder / "routes.script"),
                  output))
      << output;
  // Each route is a line {"route":["down","left",...]}.
  std::vector<std::vector<std::string>> routes;
  const std::string opening = "{\"route\":[";
  for (std::size_t at = output.find(opening); at != std::string::npos; at = output.find(opening, at + 1)) {
    const std::size_t close = output.find(']', at);
    std::vector<std::string> keys;
    std::string name;
    bool inName = false;
    for (char c : output.substr(at + opening.size(), close - at - opening.size())) {
      if (c == '"') {
        if (inName) keys.push_back(name);
        inName = !inName;
        name.clear();
      } else if (inName) {
        name += c;
      }
    }
    routes.push_back(keys);
  }
  return routes;
}

void Press(LibretroFrontend& core, const std::string& name) {
  static const std::map<std::string, std::pair<unsigned, std::uint32_t>> kKeys = {
      {"up", {RETROK_UP, 0}},       {"down", {RETROK_DOWN, 0}},  {"left", {RETROK_LEFT, 0}},
      {"right", {RETROK_RIGHT, 0}}, {"enter", {RETROK_RETURN, '\r'}}, {"space", {RETROK_SPACE, ' '}},
      {"1", {RETROK_1, '1'}},       {"x", {RETROK_x, 'x'}}};
  const auto& [code, character] = kKeys.at(name);
  core.Tap(code, character);
}

// From the start out of the first town and over the overworld to the gold
// caves, and up and down in them, until a monster comes (on the way or in
// the caves); the state then is in the battle.
std::vector<std::uint8_t> IntoABattle(LibretroFrontend& core, const fs::path& folder) {
  const std::string start = "key space\nkey enter\ntype Ivo\nkey enter\n";
  std::vector<std::vector<std::string>> routes =
      Routes(folder, start + "route 13 30\nwalk 13 30\nwait 0.1\nroute 33 5\nwalk 33 5\nwait 0.1\nexpect AreaId 4\n");
  EXPECT_EQ(routes.size(), 2u);
  core.RunUntilSettled();
  for (const char* key : {"space", "enter"}) {
    Press(core, key);
    core.RunUntilSettled();
  }
  core.Type("Ivo");
  Press(core, "enter");
  core.RunUntilSettled();
  std::vector<std::string> keys;
  for (const auto& route : routes) keys.insert(keys.end(), route.begin(), route.end());
  for (int step = 0; step < 100; ++step) keys.push_back(step % 2 == 0 ? "up" : "down");
  for (const std::string& key : keys) {
    Press(core, key);
    core.RunUntilSettled();
    std::vector<std::uint8_t> state = core.Serialize();
    if (InBattle(folder, state)) return state;
  }
  ADD_FAILURE() << "no monster came";
  return {};
}

// What the player does after the battle began, by frame: fight, and take the
// blows and the messages away, for `frames` frames.
struct Play {
  std::vector<FramePicture> pictures;
  std::vector<std::size_t> samples;  // each frame's
};

void Input(LibretroFrontend& core, int frame) {
  if (frame % 60 == 0) Press(core, "1");
  if (frame % 60 == 30) Press(core, "x");
  // A pad's button held over a few frames, across the states below.
  core.SetPad(frame % 90 >= 45 && frame % 90 < 55 ? 1u << RETRO_DEVICE_ID_JOYPAD_X : 0u);
}

Play PlayFrames(LibretroFrontend& core, int from, int to, std::map<int, std::vector<std::uint8_t>>* states = nullptr) {
  Play play;
  for (int frame = from; frame < to; ++frame) {
    if (states && states->count(frame)) (*states)[frame] = core.Serialize();
    Input(core, frame);
    const std::size_t before = core.samples();
    core.RunFrame();
    play.pictures.push_back(core.picture());
    play.samples.push_back(core.samples() - before);
  }
  return play;
}

void ExpectSameFrames(const Play& replayed, const Play& original, int offset, const std::string& what) {
  ASSERT_LE(replayed.pictures.size() + offset, original.pictures.size());
  for (std::size_t i = 0; i < replayed.pictures.size(); ++i) {
    if (replayed.pictures[i] == original.pictures[i + offset] && replayed.samples[i] == original.samples[i + offset]) {
      continue;
    }
    ADD_FAILURE() << what << ": frame " << i + offset << " differs";
    return;
  }
}

TEST(LibretroStates, ALoadedStatePlaysOnAsTheRunWithoutIt) {
  TempFolder folder;
  auto core = LoadCore();
  ASSERT_TRUE(core->loaded());
  const std::vector<std::uint8_t> inBattle = IntoABattle(*core, folder.path());
  ASSERT_FALSE(inBattle.empty());

  // The run without a load, with states taken on the way: 75 frames into
  // the battle (between the blows), 140 (a pad's button held) and at the end.
  std::map<int, std::vector<std::uint8_t>> states{{75, {}}, {140, {}}, {599, {}}};
  const Play original = PlayFrames(*core, 0, 600, &states);
  ASSERT_FALSE(states[75].empty());
  EXPECT_TRUE(InBattle(folder.path(), states[75])) << "the state is not in the battle";

  // Loaded later, the state at 140 plays on as the run did, to the same
  // state at the end: the same keys read at the same moments.
  ASSERT_TRUE(core->Unserialize(states[140]));
  std::map<int, std::vector<std::uint8_t>> loaded{{599, {}}};
  ExpectSameFrames(PlayFrames(*core, 140, 600, &loaded), original, 140, "after loading the state of frame 140");
  EXPECT_TRUE(loaded[599] == states[599]) << "the session after loading the state of frame 140 went otherwise";

  // Rewind: an older state loaded after a newer one, frame after frame.
  ASSERT_TRUE(core->Unserialize(states[75]));
  std::map<int, std::vector<std::uint8_t>> again{{140, {}}, {599, {}}};
  ExpectSameFrames(PlayFrames(*core, 75, 600, &again), original, 75, "after going back to frame 75");
  // The session told again is the same session: the states made on the way
  // are the very ones made the first time.
  EXPECT_TRUE(again[140] == states[140]) << "the state of frame 140 came out otherwise after the rewind";
  EXPECT_TRUE(again[599] == states[599]) << "the last state came out otherwise after the rewind";
}

TEST(LibretroStates, AStateOfAnotherKindIsRefusedAndTheGameGoesOn) {
  auto core = LoadCore();
  ASSERT_TRUE(core->loaded());
  core->RunUntilSettled();
  std::vector<std::uint8_t> state = core->Serialize();
  ASSERT_FALSE(state.empty());
  const FramePicture before = core->picture();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const std::string text(state.begin(), state.end());
  std::vector<std::uint8_t> garbage(state.size(), 'x');
  // The recording's start clock changed: its check no longer holds.
  std::vector<std::uint8_t> edited = state;
  const std::size_t clock = text.find("# clock ");
  ASSERT_NE(clock, std::string::npos);
  edited[clock + 9] = edited[clock + 9] == '1' ? '2' : '1';
  // A frame count the game cannot reach: the program ends long before it.
  std::vector<std::uint8_t> cut(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(text.find("recording ")));
  cut.resize(state.size(), 0);
  for (const Case& c : {Case{"not a state", garbage}, Case{"an edited recording", edited}, Case{"no recording", cut}}) {
    EXPECT_FALSE(core->Unserialize(c.bytes)) << c.what;
  }
  core->RunFrame();
  EXPECT_EQ(core->picture(), before) << "the game did not go on after a refused state";
}

TEST(LibretroStates, UnloadingAndLoadingAgainLeavesNothingBehind) {
  TempFolder folder;
  // The core writes its content below the temporary folder.
  ASSERT_EQ(setenv("TMPDIR", folder.path().c_str(), 1), 0);
  for (int round = 0; round < 2; ++round) {
    auto core = LoadCore();
    ASSERT_TRUE(core->loaded());
    EXPECT_FALSE(fs::is_empty(folder.path()));
    core->RunUntilSettled();
    Press(*core, "space");
    core->RunUntilSettled();
    // A state loaded leaves its game behind as well.
    ASSERT_TRUE(core->Unserialize(core->Serialize()));
    core->RunFrame();
  }
  EXPECT_TRUE(fs::is_empty(folder.path())) << "the content folder is still there";
  unsetenv("TMPDIR");
}

}  // namespace
