// Every program and tool of the build answers --help and --version and
// refuses a wrong command line with one line and status 2, as its own
// executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/command_line/program_run.h"

namespace {

// The arguments leave out the program's own name. The error is compared whole, so a changed
// wording in a program must be changed here too.
struct WrongLine {
  std::vector<std::string> args;
  std::string error;  // the line on standard error, without its end
};

// The name must equal the executable's file name exactly, as the test finds its case by it.
struct ProgramCase {
  std::string name;
  std::vector<WrongLine> wrong;
};

// Lookup goes from a built program to its entry: a program without one fails its test, while an
// entry whose program is not built is simply not used.
const ProgramCase kCases[] = {
    {"marrowdeep",
     {{{"--scaling", "huge"}, "marrowdeep: --scaling takes sharp or integer, not \"huge\""},
      {{"--data", "/no/such/folder"}, "marrowdeep: --data: /no/such/folder is not a folder"}}},
    {"marrowdeep-term",
     {{{"--colours", "8"}, "marrowdeep-term: --colours takes 16, 256 or truecolor, not \"8\""},
      {{"--data=/no/such/folder"}, "marrowdeep-term: --data: /no/such/folder is not a folder"}}},
    {"marrowdeep-replay",
     {{{"--clock", "25:00:00.00", "x.script"},
       "marrowdeep-replay: --clock takes a time of day HH:MM:SS.hh, not \"25:00:00.00\""},
      {{}, "marrowdeep-replay: missing SCRIPT (marrowdeep-replay --help shows the usage)"}}},
    {"marrowdeep-soak",
     {{{"--keys", "many"}, "marrowdeep-soak: --keys takes a whole number, 0 or more, not \"many\""}}},
    {"marrowdeep-atlas",
     {{{"out", "--scale", "x"}, "marrowdeep-atlas: --scale takes a whole number from 1 to 4, not \"x\""},
      {{"out", "--scale", "9"}, "marrowdeep-atlas: --scale takes a whole number from 1 to 4, not \"9\""},
      {{"--scale", "3"}, "marrowdeep-atlas: missing OUTDIR (marrowdeep-atlas --help shows the usage)"}}},
    {"marrowdeep-title",
     {{{"a.txt", "b.gif", "--png="}, "marrowdeep-title: --png takes a file name, not \"\""},
      {{"a.txt"}, "marrowdeep-title: missing OUT.gif (marrowdeep-title --help shows the usage)"}}},
    {"marrowdeep-icon",
     {{{"--palette=", "icon.txt", "out"}, "marrowdeep-icon: --palette takes a folder, not \"\""},
      {{"icon.txt", "out"},
       "marrowdeep-icon: missing --palette PALETTE_DIR (marrowdeep-icon --help shows the usage)"}}},
    {"marrowdeep-content",
     {{{"--content", "c", "--out="}, "marrowdeep-content: --out takes a folder, not \"\""},
      {{"--out", "x"}, "marrowdeep-content: missing --content DIR (marrowdeep-content --help shows the usage)"}}},
};

class EveryProgram : public ::testing::TestWithParam<std::filesystem::path> {};

// The parameter is the executable's path; its file name picks the case and is also the name
// expected in the usage and version texts.
TEST_P(EveryProgram, AnswersHelpAndVersionAndRefusesAWrongLine) {
  const std::filesystem::path& program = GetParam();
  const std::string name = program.filename().string();
  const auto found =
      std::find_if(std::begin(kCases), std::end(kCases), [&](const ProgramCase& c) { return c.name == name; });
  // This has to stop the test, since the loop at the end goes through `found`, which must not be
  // the end iterator there.
  ASSERT_NE(found, std::end(kCases)) << "no case for " << name;

  const ProgramRun help = RunExecutable(program, {"--help"});
  EXPECT_EQ(help.status, 0);
  // The blank after the name keeps a longer name from passing: "Usage: marrowdeep-term " does not
  // start with "Usage: marrowdeep ".
  EXPECT_TRUE(help.out.starts_with("Usage: " + name + " ")) << help.out;
  EXPECT_EQ(help.err, "");

  const ProgramRun version = RunExecutable(program, {"--version"});
  EXPECT_EQ(version.status, 0);
  // PROJECT_VERSION must be a string literal, as it is joined with its neighbours at compile time.
  EXPECT_EQ(version.out, name + " " PROJECT_VERSION "\n");
  EXPECT_EQ(version.err, "");

  for (const WrongLine& wrong : found->wrong) {
    // The same checks serve each wrong line, so a failure message needs the arguments to tell
    // which one it was.
    SCOPED_TRACE(::testing::PrintToString(wrong.args));
    const ProgramRun run = RunExecutable(program, wrong.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, wrong.error + "\n");
  }
}

// GoogleTest allows only letters, digits and underscores in these names, so marrowdeep-term
// becomes marrowdeep_term. The names must also differ, so two programs may not share a file name,
// even in different folders.
std::string TestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
  std::string name = info.param.filename().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Built, EveryProgram, ::testing::ValuesIn(BuiltPrograms()), TestName);

}  // namespace
