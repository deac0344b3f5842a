/*
 * Describes a made-up tool in one table and runs ParseCommandLine over lists of arguments,
 * checking the answer, the text that goes with it and, for a good line, the Choices it filled in.
 * An option's take function stores the value in a field and returns whether it is allowed. The
 * expected error and help texts repeat the wording of the table, so a change to an entry has to be
 * made in them too. Each case starts with fresh Choices, so nothing carries over to the next.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The choices of a made-up tool: a flag, a choice with another spelling, a
// number, a required folder and two positional arguments.
struct Choices {
  bool loud = false;
  std::string colour;
  int size = 0;
  std::optional<std::filesystem::path> folder;
  std::vector<std::string> files;
  // Comparing all fields at once also catches an option that changed a field its case says nothing
  // about.
  bool operator==(const Choices&) const = default;
};

// The order here is the order in the help text, and the required option is also named in its usage
// line.
const CommandOption<Choices> kOptions[] = {
    {.name = "--loud",
     .help = "say what is done",
     .take =
         [](Choices& c, std::string_view) {
           // The value is ignored: an entry without a valueName is a flag, and "--loud=yes" is
           // refused.
           c.loud = true;
           return true;
         }},
    {.name = "--colour",
     .valueName = "red|blue|green|yellow",
     .values = "red, blue, green or yellow",
     .help = "the colour of everything that is drawn, which is a long enough text to be wrapped onto a second line",
     .take =
         [](Choices& c, std::string_view v) {
           // Stored before it is checked, so a refused colour stays in c; only the returned false
           // makes the line wrong.
           c.colour = v;
           return v == "red" || v == "blue" || v == "green" || v == "yellow";
         },
     .alias = "--color"},
    {.name = "--size",
     .valueName = "N",
     .values = "a whole number from 1 to 9",
     .help = "how large",
     .take =
         [](Choices& c, std::string_view v) {
           // Outside 1 to 9 there is no number, so "0" or "10" leaves size as it was and the
           // option is refused.
           const std::optional<long long> n = WholeNumber(v, 1, 9);
           if (n) c.size = static_cast<int>(*n);
           return n.has_value();
         }},
    {.name = "--folder",
     .valueName = "DIR",
     .values = "a folder",
     .help = "where it goes",
     .take = [](Choices& c, std::string_view v) { return TakePath(c.folder, v); },
     .required = true},
};

// Both append to the same list, so files holds IN first and OUT second. Nothing is returned, so
// unlike an option's value an argument cannot be refused here.
const CommandArgument<Choices> kArguments[] = {
    {"IN", "what is read", [](Choices& c, std::string_view v) { c.files.emplace_back(v); }},
    {"OUT", "what is written", [](Choices& c, std::string_view v) { c.files.emplace_back(v); }},
};

// The program name appears in the usage line and in the hints that end many errors, such as "(tool
// --help shows the usage)".
const CommandLineTable<Choices> kTable = {
    .program = "tool",
    .summary = "Does what a tool does.",
    .options = kOptions,
    .arguments = kArguments,
    .epilogue = "More to read.\n",
};

// The files are fixed to "a" and "b", so a case using this must pass these two in that order; a
// case with other arguments spells out its Choices.
Choices Given(bool loud, std::string colour, int size, std::string folder) {
  return {loud, std::move(colour), size, std::filesystem::path(folder), {"a", "b"}};
}

TEST(CommandLine, ReadsFlagsValuesInBothFormsAndArguments) {
  struct Case {
    std::vector<std::string> args;
    Choices expected;
  };
  // Options may stand between the arguments, a repeated option keeps its last value (2, then 4,
  // gives 4), and only the first "=" parts name from value, so "--folder=x=y" gives "x=y".
  const Case cases[] = {
      {{"--folder", "f", "a", "b"}, Given(false, "", 0, "f")},
      {{"a", "--colour=red", "--size", "3", "b", "--folder=f", "--loud"}, Given(true, "red", 3, "f")},
      {{"--color", "blue", "--folder", "f", "a", "b"}, Given(false, "blue", 0, "f")},
      {{"--size=2", "--size", "4", "--folder", "f", "a", "b"}, Given(false, "", 4, "f")},
      // A value is the next argument whatever it looks like; "-" is an argument.
      {{"--folder", "--loud", "-", "b"}, {false, "", 0, std::filesystem::path("--loud"), {"-", "b"}}},
      {{"--folder=x=y", "a", "b"}, Given(false, "", 0, "x=y")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Choices choices;
    const CommandLineOutcome outcome = ParseCommandLine(kTable, c.args, choices);
    EXPECT_EQ(outcome.answer, CommandLineAnswer::Run) << outcome.text;
    EXPECT_EQ(choices, c.expected);
  }
}

TEST(CommandLine, RefusesWhatIsWrongWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Errors name the option as it was typed, so "--color=" is told as --color although the table
  // calls it --colour. A bad value is told before anything missing: "--size 0" alone also lacks
  // the folder and both arguments.
  const Case cases[] = {
      {{"--lod"}, "unknown option \"--lod\" (tool --help lists the options)"},
      {{"--lod=1", "--folder", "f", "a", "b"}, "unknown option \"--lod\" (tool --help lists the options)"},
      {{"-l"}, "unknown option \"-l\" (tool --help lists the options)"},
      {{"a", "b", "--folder"}, "--folder needs a value: a folder"},
      {{"--size", "0"}, "--size takes a whole number from 1 to 9, not \"0\""},
      {{"--color="}, "--color takes red, blue, green or yellow, not \"\""},
      {{"--folder="}, "--folder takes a folder, not \"\""},
      {{"--loud=yes"}, "--loud takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--folder", "f", "a"}, "missing OUT (tool --help shows the usage)"},
      {{"a", "b"}, "missing --folder DIR (tool --help shows the usage)"},
      {{"--folder", "f", "a", "b", "c"}, "unexpected argument \"c\" (tool --help shows the usage)"},
      {{"--folder", "f", "", "b"}, "IN is empty (tool --help shows the usage)"},
      // The first thing wrong is the one told; --help does not excuse the rest.
      {{"--size", "10", "--lod"}, "--size takes a whole number from 1 to 9, not \"10\""},
      {{"--help", "--lod"}, "unknown option \"--lod\" (tool --help lists the options)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Choices choices;
    const CommandLineOutcome outcome = ParseCommandLine(kTable, c.args, choices);
    EXPECT_EQ(outcome.answer, CommandLineAnswer::Wrong);
    EXPECT_EQ(outcome.text, c.error);
  }
}

TEST(CommandLine, AnswersHelpAndVersionWithoutWhatARunNeeds) {
  struct Case {
    std::vector<std::string> args;
    CommandLineAnswer answer;
  };
  // None of these gives the required folder, and that is no error once help or version is asked
  // for. With both asked for, help wins even when --version comes first.
  const Case cases[] = {
      {{"--help"}, CommandLineAnswer::Help},
      {{"-h", "a"}, CommandLineAnswer::Help},
      {{"--version", "--help"}, CommandLineAnswer::Help},
      {{"--version"}, CommandLineAnswer::Version},
      {{"--size", "3", "--version"}, CommandLineAnswer::Version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Choices choices;
    const CommandLineOutcome outcome = ParseCommandLine(kTable, c.args, choices);
    EXPECT_EQ(outcome.answer, c.answer);
    // Only the choice of text is checked here, since both sides use the same functions; the next
    // test pins the help's wording.
    EXPECT_EQ(outcome.text, c.answer == CommandLineAnswer::Help ? HelpText(Describe(kTable)) : VersionLine("tool"));
  }
}

TEST(CommandLine, HelpIsMadeFromTheTable) {
  // Descriptions start after 30 columns. The --colour entry takes 32 with its value name, so its
  // description begins on the next line. That first line is 78 columns wide, and the next word
  // would make it 80. The alias is not listed, while --version and --help are, without entries in
  // kOptions.
  EXPECT_EQ(HelpText(Describe(kTable)),
            "Usage: tool --folder DIR [OPTION]... IN OUT\n"
            "Does what a tool does.\n"
            "\n"
            "  IN                          what is read\n"
            "  OUT                         what is written\n"
            "\n"
            "  --loud                      say what is done\n"
            "  --colour red|blue|green|yellow\n"
            "                              the colour of everything that is drawn, which is\n"
            "                              a long enough text to be wrapped onto a second\n"
            "                              line\n"
            "  --size N                    how large\n"
            "  --folder DIR                where it goes\n"
            "  --version                   print the version and stop\n"
            "  --help                      print the options and stop\n"
            "\n"
            "More to read.\n");
}

TEST(CommandLine, WholeNumbers) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  const Case cases[] = {
      {"7", 7},
      {"-3", -3},
      {"10", 10},
      {"11", std::nullopt},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1x", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  // The upper bound itself is allowed: 10 passes and 11 does not. The twenty nines do not fit a
  // long long and must give no value instead of a wrapped one.
  for (const Case& c : cases) EXPECT_EQ(WholeNumber(c.text, -5, 10), c.value) << c.text;
}

}  // namespace
