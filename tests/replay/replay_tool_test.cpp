// Drives the marrowdeep-replay executable end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/headless/headless_backend.h"
#include "session/recording_lines.h"
#include "testing/fixture_content.h"
#include "tests/replay/replay_run.h"
#include "tests/support/temp_folder.h"
#include "tools/replay/replay_driver.h"

namespace {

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

TEST(ReplayScript, NamesItsStartTimeOnItsFirstLine) {
  struct Case {
    const char* script;
    long long millis;
  };
  const Case cases[] = {
      {"# clock 09:30:15.25\nkey up\n", ((9 * 60 + 30) * 60 + 15) * 1000LL + 250},
      {"# clock 23:59:59\r\nkey up\r\n", (23 * 3600 + 59 * 60 + 59) * 1000LL},
      {"# clock 25:00:00.00\n", kNoonMillis},           // no such time
      {"key up\n# clock 09:30:00.00\n", kNoonMillis},  // only the first line counts
      {"#clock 09:30:00.00\n", kNoonMillis},
      {"", kNoonMillis},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptStartOfDay(c.script), c.millis) << c.script;
}

TEST(ReplayTool, AScriptOnStandardInputPlaysAsTheSameScriptInAFile) {
  struct Case {
    const char* what;
    std::string script;
  } cases[] = {
      // A story whose battles come out otherwise at another time of day.
      {"a story that names its start time", ReadWholeFile(std::filesystem::path(E2E_DIR) / "first_town.script")},
      {"its clock line ended as on Windows", "# clock 09:30:15.25\r\n" + kToTheFirstTown + "state\n"},
      {"a first line that is a command", kToTheFirstTown + "state\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const ReplayRun file = RunReplayTool(folder.path(), c.script, "", folder.path());
    const ReplayRun piped = RunReplayTool(folder.path(), c.script, "", folder.path(), true);
    EXPECT_EQ(file.status, 0) << file.errors;
    ASSERT_FALSE(file.lines.empty());
    EXPECT_EQ(piped.status, file.status) << piped.errors;
    EXPECT_EQ(piped.lines, file.lines);
  }
}

TEST(ReplayTool, ShotWritesAnIndexedPng) {
  TempFolder folder;
  const auto png = folder.path() / "screen.png";
  const ReplayRun run = Replay(folder, kToTheFirstTown + "shot screen.png\n", "--shots " + folder.path().string());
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

// The size and colour type in a PNG's header chunk; nothing when it cannot be read.
std::string PngHeader(const std::filesystem::path& png) {
  std::ifstream in(png, std::ios::binary);
  std::string header(26, '\0');
  in.read(header.data(), 26);
  return in ? header.substr(16) : "";
}

TEST(ReplayTool, HoldShotWritesTheLoadingScreenAWindowHolds) {
  TempFolder folder;
  const auto png = folder.path() / "loading.png";
  EXPECT_EQ(Replay(folder, "", "--hold-shot " + png.string()).status, 0);
  // The 80-column text screen: 640 x 350, 8-bit, palette.
  EXPECT_EQ(PngHeader(png), std::string("\0\0\x02\x80\0\0\x01\x5E\x08\x03", 10));

  // A file that cannot be written stops the run like a bad script line.
  EXPECT_EQ(Replay(folder, "", "--hold-shot " + (folder.path() / "no" / "such" / "x.png").string()).status, 2);
}

TEST(ReplayTool, ExpectStopsTheRunWhenItsCheckFails) {
  struct Case {
    const char* what;
    std::string script;
    int status;
  };
  const std::string menu = "key space\n";  // past the title picture to the menu
  const Case cases[] = {
      {"fields that hold", kToTheFirstTown + "expect AreaId 1\nexpect PlayerState.Name \"Bob\"\nexpect waiting [\"GameLoop\"]\n", 0},
      {"a field that differs", kToTheFirstTown + "expect AreaId 3\n", 1},
      {"a record field that differs", kToTheFirstTown + "expect PlayerState.Gold 11\n", 1},
      {"a field the state does not have", kToTheFirstTown + "expect Weather 1\n", 1},
      {"menu text in its colour", menu + "expect drawn 110 80 1 239 New Game\nexpect drawn 110 140 1 231 Quit\n", 0},
      {"menu text in another colour", menu + "expect drawn 110 80 1 235 New Game\n", 1},
      {"other menu text", menu + "expect drawn 110 80 1 239 New Gamf\n", 1},
      {"the window's bevel", menu + "expect pixel 75 75 8\nexpect pixel 76 76 7\n", 0},
      {"a pixel of another colour", menu + "expect pixel 76 76 8\n", 1},
      {"a check after keys the ended program never read", kToTheFirstTown + "key s\nkey left\nexpect AreaId 1\n", 1},
      {"a malformed check", kToTheFirstTown + "expect pixel 1 2\n", 2},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    EXPECT_EQ(Replay(folder, c.script).status, c.status) << c.what;
  }
}

TEST(ReplayTool, ExpectReadsTheScreenTheProgramEndedOn) {
  // The closing screen's thanks stand at row 5 from column 3, inside a frame
  // of full blocks.
  const std::string row5 = std::string("expect row 5 \u2588 Thanks for playing the Demo version of Marrowdeep");
  const std::string framed = row5 + std::string(28, ' ') + "\u2588";
  TempFolder folder;
  EXPECT_EQ(Replay(folder, kToTheFirstTown + "key s\nexpect ended true\nexpect exitCode 0\n" + framed + "\n").status, 0);
  EXPECT_EQ(Replay(folder, kToTheFirstTown + "key s\n" + row5 + "!\n").status, 1);
}

TEST(ReplayTool, WalkTakesTheShortestWayToACell) {
  // The fixture town is a 20 x 20 field of grass inside a ring of rock, and a
  // new game stands the hero on cell (13, 9).
  TempFolder folder;
  const ReplayRun run = Replay(folder, kToTheFirstTown + "walk 3 2\nstate\nwalk 3 2\nstate\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_TRUE(Has(run.lines[0], R"("ViewY":-4,"ViewX":-7)")) << run.lines[0];
  EXPECT_TRUE(Has(run.lines[1], R"("ViewY":-4,"ViewX":-7)")) << "already there: no key";
  EXPECT_EQ(Replay(folder, kToTheFirstTown + "walk 1 1\n").status, 2) << "rock";
  // South of the first town the only way on is the gap with the first bridge
  // notice, cell (8, 10): the walk crosses it, showing the notice.
  const ReplayRun gap = Replay(folder, kToTheFirstTown + "warp overworld 2 -2\nwalk 8 12\n"
                                                        "expect BridgeNoticeShown 1\nexpect ViewY 6\nexpect ViewX -2\n");
  EXPECT_EQ(gap.status, 0);
  EXPECT_EQ(Replay(folder, kToTheFirstTown + "walk 40 40\n").status, 2) << "beyond the map";
}

TEST(ReplayTool, RoutePrintsTheWalkWithoutTakingIt) {
  // From cell (13, 9) to (11, 8): two cells west and one north, no key pressed.
  TempFolder folder;
  const ReplayRun run = Replay(folder, kToTheFirstTown + "route 11 8\nroute 1 1\nroute 13 9\nstate\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 4u);
  const std::string& route = run.lines[0];
  EXPECT_EQ(std::count(route.begin(), route.end(), ','), 2) << route;
  EXPECT_EQ(route.find("right"), std::string::npos) << route;
  EXPECT_TRUE(Has(route, R"("left")") && Has(route, R"("up")")) << route;
  EXPECT_EQ(run.lines[1], R"({"route":null})") << "rock";
  EXPECT_EQ(run.lines[2], R"({"route":[]})") << "already there";
  EXPECT_TRUE(Has(run.lines[3], R"("ViewY":3,"ViewX":3)")) << run.lines[3];
}

TEST(ReplayTool, RefusesALineItCannotCarryOutNamingIt) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"jump\n", "line 1: unknown command: jump"},
      {"key nosuchkey\n", "line 1: unknown key name: key nosuchkey"},
      {"key up 100001\n", "line 1: repeat count must be at most 100000"},
      // A wait longer than a day would keep the tool busy for as long.
      {"key space\nwait 86400.5\n", "line 2: wait must be at most 86400 seconds: wait 86400.5"},
      {"wait 99999999999\n", "line 1: wait must be at most 86400 seconds"},
      {"wait nan\n", "line 1: wait needs a number of seconds"},
      {"wait -1\n", "line 1: wait needs a number of seconds"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const ReplayRun run = Replay(folder, c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_TRUE(Has(run.errors, c.error)) << c.script << run.errors;
  }
}

}  // namespace
