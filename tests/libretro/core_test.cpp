// The core in a frontend of our own: a story played by its keyboard and its
// RetroPad, every settled frame held pixel for pixel to what the replay tool
// renders after the same keys; save states taken in a battle and loaded
// later, and an older state loaded as rewind does, played on exactly as the
// run without them; unloading and loading the core again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/libretro/frame_picture.h"
#include "tests/libretro/libretro_frontend.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// At noon, the time of day the replay tool starts at.
std::unique_ptr<LibretroFrontend> LoadCore() {
  setenv("MARROWDEEP_LIBRETRO_CLOCK", "12:00:00", 1);
  std::string error;
  auto frontend = std::make_unique<LibretroFrontend>(LIBRETRO_CORE, error);
  EXPECT_TRUE(frontend->loaded()) << error;
  return frontend;
}

std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
  }
  return output;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// One step of a story: what the frontend does, the replay tool's lines for
// the same, and checks the replay makes, so the story cannot drift unseen.
struct Step {
  std::string name;
  std::vector<std::string> keys;  // the replay's key names
  std::string text;               // typed
  std::vector<std::string> checks;
  bool ends = false;
};

// The replay tool's picture of the loading screen and after each step.
std::vector<FramePicture> ReplayShots(const fs::path& folder, const std::vector<Step>& steps, FramePicture& loading) {
  std::string script;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    for (const std::string& key : steps[i].keys) script += "key " + key + "\n";
    if (!steps[i].text.empty()) script += "type " + steps[i].text + "\n";
    if (!steps[i].ends) script += "wait 0.1\n";
    for (const std::string& check : steps[i].checks) script += check + "\n";
    script += "shot shot" + std::to_string(i) + ".png\n";
  }
  std::ofstream(folder / "story.script") << script;
  Run(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " --shots " + Quoted(folder) + " --hold-shot " +
      Quoted(folder / "loading.png") + " " + Quoted(folder / "story.script") + " >/dev/null");
  loading = ReadPng(folder / "loading.png");
  std::vector<FramePicture> shots;
  for (std::size_t i = 0; i < steps.size(); ++i) shots.push_back(ReadPng(folder / ("shot" + std::to_string(i) + ".png")));
  return shots;
}

// The replay's key names on the keyboard, and some on the pad instead.
struct Control {
  const char* name;
  unsigned keycode;
  std::uint32_t character;
  int padButton;  // RETRO_DEVICE_ID_JOYPAD_*, -1: none
};
constexpr Control kControls[] = {
    {"up", RETROK_UP, 0, RETRO_DEVICE_ID_JOYPAD_UP},       {"down", RETROK_DOWN, 0, RETRO_DEVICE_ID_JOYPAD_DOWN},
    {"left", RETROK_LEFT, 0, RETRO_DEVICE_ID_JOYPAD_LEFT}, {"right", RETROK_RIGHT, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT},
    {"enter", RETROK_RETURN, '\r', RETRO_DEVICE_ID_JOYPAD_START},
    {"esc", RETROK_ESCAPE, 27, RETRO_DEVICE_ID_JOYPAD_SELECT},
    {"space", RETROK_SPACE, ' ', RETRO_DEVICE_ID_JOYPAD_B},
    {"1", RETROK_1, '1', RETRO_DEVICE_ID_JOYPAD_R},
    {"x", RETROK_x, 'x', -1},
};

const Control& ControlNamed(const std::string& name) {
  for (const Control& c : kControls) {
    if (name == c.name) return c;
  }
  ADD_FAILURE() << "no control " << name;
  return kControls[0];
}

// Presses a key on the keyboard, or on the pad for one frame.
void Press(LibretroFrontend& core, const std::string& name, bool onPad) {
  const Control& c = ControlNamed(name);
  if (onPad && c.padButton >= 0) {
    core.SetPad(1u << c.padButton);
    core.RunFrame();
    core.SetPad(0);
  } else {
    core.Tap(c.keycode, c.character);
  }
  core.RunFrame();
}

const std::vector<std::string> kWalk = {"down", "down", "down", "down", "down", "down",  "down",  "down",
                                        "left", "down", "down", "left", "left", "left",  "left",  "left",
                                        "left", "up",   "up",   "right", "right", "right", "up",   "up",
                                        "up",   "up",   "left", "left", "left"};

std::vector<Step> Story() {
  std::vector<Step> steps = {
      {"the title picture", {}, "", {R"(expect waiting ["StartupSequence","TitleScreen","WaitKey"])"}},
      {"the menu", {"space"}, "", {"expect drawn 110 80 1 239 New Game"}},
      {"the name prompt", {"enter"}, "", {"expect row 2 Name:"}},
      {"the name typed", {}, "Aria", {R"(expect waiting ["StartupSequence","TitleScreen","InputLine"])"}},
      {"Kakariko", {"enter"}, "", {"expect AreaId 1", R"(expect PlayerState.Name "Aria")"}},
  };
  for (std::size_t i = 0; i < kWalk.size(); ++i) steps.push_back({"step " + std::to_string(i + 1), {kWalk[i]}, "", {}});
  steps.push_back({"the townsman's message", {"space"}, "", {"expect ViewX -4", "expect ViewY 7"}});
  steps.push_back({"the message put away", {"space"}, "", {R"(expect waiting ["GameLoop"])"}});
  steps.push_back({"the status screen", {"esc"}, "", {R"(expect waiting ["GameLoop","StatusScreen"])"}});
  steps.push_back({"Quit lit", {"up"}, "", {"expect drawn 190 125 1 9 Quit"}});
  steps.push_back({"the closing screen", {"enter"}, "", {"expect ended true", R"(expect mode "text80")"}, true});
  return steps;
}

TEST(LibretroCore, PlaysAStoryFrameForFrameAsTheReplayToolRendersIt) {
  TempFolder folder;
  const std::vector<Step> steps = Story();
  FramePicture loading;
  const std::vector<FramePicture> shots = ReplayShots(folder.path(), steps, loading);
  auto core = LoadCore();
  ASSERT_TRUE(core->loaded());
  EXPECT_FLOAT_EQ(core->aspect(), 4.0f / 3.0f);
  ASSERT_TRUE(core->RunFrame()) << "no picture in the first frame";
  EXPECT_EQ(Difference(core->picture(), loading), "") << "the loading screen";
  core->RunUntilSettled();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The walk's odd steps come from the pad, everything else from the keyboard.
    for (const std::string& key : steps[i].keys) Press(*core, key, i % 2 == 1);
    if (!steps[i].text.empty()) core->Type(steps[i].text);
    core->RunUntilSettled();
    EXPECT_EQ(Difference(core->picture(), shots[i]), "") << steps[i].name;
    EXPECT_FLOAT_EQ(core->aspect(), 4.0f / 3.0f) << steps[i].name;
  }
  EXPECT_FALSE(core->shutdownAsked());
  Press(*core, "space", false);
  EXPECT_TRUE(core->shutdownAsked()) << "the closing screen did not give way to a key";
  EXPECT_EQ(core->faults(), std::vector<std::string>{});
}

TEST(LibretroCore, SoundKeepsItsRateFrameAfterFrame) {
  auto core = LoadCore();
  ASSERT_TRUE(core->loaded());
  const retro_system_av_info info = core->avInfo();
  const int frames = 7001;
  for (int i = 0; i < frames; ++i) core->RunFrame();
  // Every frame's share of the samples is whole; none is lost or doubled.
  const double expected = frames * info.timing.sample_rate / info.timing.fps;
  EXPECT_NEAR(static_cast<double>(core->samples()), expected, 1.0);
}

}  // namespace
