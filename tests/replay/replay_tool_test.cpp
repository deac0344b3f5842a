// Drives the marrowdeep-replay executable end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/fixture_content.h"
#include "tests/support/temp_folder.h"

namespace {

struct ReplayRun {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the tool on a fixture data folder written into `folder`.
ReplayRun Replay(const TempFolder& folder, const std::string& script, const std::string& options = "") {
  WriteFixtureContent(folder.path() / "game");
  const auto file = folder.Write("script.txt", script);
  const std::string command = std::string(REPLAY_TOOL) + " --data " + (folder.path() / "game").string() + " " + options +
                              " " + file.string() + " 2>/dev/null";
  ReplayRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) {
    line += buffer.data();
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.lines.push_back(line);
      line.clear();
    }
  }
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// Past the title picture and the menu, the hero named, into the first town.
const std::string kToTheFirstTown = "key space\nkey enter\ntype Bob\nkey enter\n";

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(ReplayTool, LowerCaseSEndsOnTheClosingScreen) {
  TempFolder folder;
  const ReplayRun run = Replay(folder, kToTheFirstTown + "state\nkey left 3\nkey s\nkey enter\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_TRUE(Has(run.lines[0], R"("waiting":["GameLoop"])")) << run.lines[0];
  EXPECT_TRUE(Has(run.lines[0], R"("mode":"graphics256")"));
  EXPECT_TRUE(Has(run.lines[0], R"("ended":false,"exitCode":null)"));
  const std::string& last = run.lines[1];
  EXPECT_TRUE(Has(last, "Thanks for playing the Demo version of Marrowdeep")) << last;
  EXPECT_TRUE(Has(last, R"("mode":"text80")"));
  EXPECT_TRUE(Has(last, R"("ended":true,"exitCode":0)"));
  EXPECT_TRUE(Has(last, R"("RedrawOnKey":-1)"));
  EXPECT_TRUE(Has(last, "\u2588")) << "the frame's full blocks come out as UTF-8";
}

TEST(ReplayTool, AScriptThatEndsFirstPrintsALastStateAndExitsZero) {
  TempFolder folder;
  const ReplayRun run = Replay(folder, kToTheFirstTown + "wait 2.5\nkey up\n", "--clock 23:59:59.00");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_TRUE(Has(run.lines[0], R"("ended":false)"));
  EXPECT_TRUE(Has(run.lines[0], R"("text":[" 3             3 )")) << run.lines[0];
  EXPECT_TRUE(Has(run.lines[0], R"("ViewY":2,"ViewX":3)")) << run.lines[0];
}

TEST(ReplayTool, ShotWritesAnIndexedPng) {
  TempFolder folder;
  const auto png = folder.path() / "screen.png";
  const ReplayRun run = Replay(folder, kToTheFirstTown + "shot " + png.string() + "\n");
  EXPECT_EQ(run.status, 0);
  std::ifstream in(png, std::ios::binary);
  std::string header(26, '\0');
  in.read(header.data(), 26);
  ASSERT_TRUE(in) << "no picture written";
  EXPECT_EQ(header.substr(1, 3), "PNG");
  // IHDR: width 320, height 200, bit depth 8, colour type 3 (palette).
  EXPECT_EQ(static_cast<unsigned char>(header[18]), 320 >> 8);
  EXPECT_EQ(static_cast<unsigned char>(header[19]), 320 & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(header[23]), 200);
  EXPECT_EQ(header[24], 8);
  EXPECT_EQ(header[25], 3);
}

TEST(ReplayTool, RefusesAnUnknownCommand) {
  TempFolder folder;
  EXPECT_EQ(Replay(folder, "jump\n").status, 2);
  EXPECT_EQ(Replay(folder, "key nosuchkey\n").status, 2);
}

}  // namespace
