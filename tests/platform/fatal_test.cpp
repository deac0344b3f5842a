/*
 * Ends programs through FatalError and EndProgram and checks what remains: the exit code and
 * reason that RunToEnd hands back, the text on the screen, the waiting chain and the open files.
 * In the longest test the onIdle hook plays the user and presses the key that the report waits
 * for.
 */
#include <gtest/gtest.h>

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_machine.h"

namespace {

// A routine that fails while the chain names it.
void LoadTiles(Machine& m) {
  // Keeps this routine in m.waiting while it lives, so the chain reads LoadTiles, FatalError
  // during the wait.
  Waiting outer(m);
  FatalError(m, 53, "LoadBlockFile");
}

TEST(FatalError, MessagesOfEveryNumber) {
  struct Case { int number; const char* message; };
  for (const Case& c : {Case{4, "Out of DATA"}, Case{5, "Illegal function call"}, Case{6, "Overflow"},
                        Case{52, "Bad file name or number"}, Case{53, "File not found"}, Case{54, "Bad file mode"},
                        Case{62, "Input past end of file"}, Case{64, "Bad file name"},
                        Case{75, "Path/File access error"}, Case{76, "Path not found"}}) {
    EXPECT_EQ(ErrorMessage(c.number), c.message);
  }
}

TEST(FatalError, ReportsOnANewLineWaitsForAFreshKeyAndEndsWithTheNumber) {
  TestMachine t;
  SetScreenMode(t.m, ModeText80);
  SetCursor(t.m, 3, 1);
  PrintText(t.m, "LoadTiles   : ");
  // A key typed before the failure must not answer the report.
  KeyPressed(t.m.keyboard, "x", 0, false);
  std::vector<std::string> chainAtWait;
  // The chain is copied during the wait because it is empty again once RunToEnd returns.
  t.backend.onIdle = [&](Machine& mm) {
    chainAtWait.assign(mm.waiting.begin(), mm.waiting.end());
    KeyPressed(mm.keyboard, " ", 0, false);
  };
  const ProgramEnd end = RunToEnd([&] { LoadTiles(t.m); });
  EXPECT_EQ(end.exitCode, 53);
  EXPECT_EQ(end.reason, EndReason::FatalError);
  EXPECT_EQ(t.TextRow(3), "LoadTiles   :");
  const std::string report = t.TextRow(4);
  // Only the start of the row is compared; the address after it is left to the next test.
  EXPECT_EQ(report.rfind("File not found in module MARROWDEEP at address ", 0), 0u) << report;
  EXPECT_EQ(t.TextRow(5), "Hit any key to return to system");
  EXPECT_EQ(t.m.screen.cursorRow, 6);
  EXPECT_EQ(chainAtWait, (std::vector<std::string>{"LoadTiles", "FatalError"}));
  EXPECT_TRUE(t.m.keyboard.buffer.empty());
  EXPECT_TRUE(t.m.waiting.empty()) << "the chain unwinds with the program";
}

TEST(FatalError, TheSameFailureReportsTheSameAddress) {
  std::string reports[2];
  for (auto& report : reports) {
    // A new machine for each pass, so equal addresses cannot come from state kept between them.
    TestMachine t;
    SetScreenMode(t.m, ModeText80);
    RunToEnd([&] { FatalError(t.m, 5, "DrawImage"); });
    report = t.TextRow(1);
  }
  EXPECT_EQ(reports[0], reports[1]);
}

TEST(EndProgram, EndsNormallyClosingFilesAndLeavingTheScreen) {
  TempFolder folder;
  folder.Write("a.txt", "1");
  TestMachine t;
  SetScreenMode(t.m, ModeText80);
  t.m.files.currentDirectory = folder.path();
  // The name is looked up in currentDirectory, which must be set first. The test never closes the
  // file itself, so empty channels afterwards show that ending the program did.
  OpenTextFile(t.m, "a.txt", 1);
  PrintText(t.m, "bye");
  const ProgramEnd end = RunToEnd([&] { EndProgram(t.m); });
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.reason, EndReason::Normal);
  EXPECT_TRUE(t.m.files.channels.empty());
  EXPECT_EQ(t.TextRow(1), "bye");
}

}  // namespace
