/*
 * Checks how the window's choices travel from the command line and from the settings file into
 * WindowSettings, and back into the file. Parsed options come out as the same key and value
 * entries that WindowSettingsFrom reads, so one rule, the later entry wins, covers both. The two
 * sources differ on bad input: a wrong option makes the parse fail with one line, while a bad
 * setting is reported and the earlier value or the default stays. The file tests work in a
 * temporary folder and run load, write and load again in order, since each step starts from what
 * the last one left on disk. The last test compares the version line with the closing screen's
 * text.
 */
#include "platform/sdl/window_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/closing_text.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/sdl/screenshot.h"
#include "screens/closing_screen.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The window's command line as main reads it; nothing, with `error` set to
// the line main prints, when it is wrong.
std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  const CommandLineOutcome outcome = ParseCommandLine(WindowCommandLineTable(), args, line);
  error = outcome.text;
  // Any answer other than Run counts as no command line, and the outcome's text is handed over in
  // `error` either way, so one string can serve several calls.
  if (outcome.answer != CommandLineAnswer::Run) return std::nullopt;
  return line;
}

TEST(WindowSettingsFrom, AppliesGoodValuesAndWarnsOnceForEachBadOne) {
  struct Case {
    const char* name;
    std::vector<SettingsEntry> entries;
    ScalingOptions expected;
    std::vector<SettingsProblem> warnings;
  };
  const Case cases[] = {
      {"defaults", {}, {Scaling::Sharp, true}, {}},
      {"both set", {{"scaling", "integer", 1}, {"aspect", "off", 2}}, {Scaling::Integer, false}, {}},
      {"any case", {{"scaling", "Integer", 1}, {"aspect", "OFF", 2}}, {Scaling::Integer, false}, {}},
      {"later wins", {{"scaling", "integer", 1}, {"scaling", "sharp", 2}}, {Scaling::Sharp, true}, {}},
      {"bad values keep the earlier choice",
       {{"scaling", "integer", 1}, {"scaling", "huge", 2}, {"aspect", "", 3}},
       {Scaling::Integer, true},
       {{2, "scaling takes sharp or integer, not \"huge\"; ignored"}, {3, "aspect takes on or off, not \"\"; ignored"}}},
      {"unknown key", {{"scalng", "integer", 4}}, {Scaling::Sharp, true}, {{4, "unknown key \"scalng\", ignored"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list for each case, so the comparison below also catches a surplus warning or a
    // wrong order.
    std::vector<SettingsProblem> warnings;
    EXPECT_EQ(WindowSettingsFrom(c.entries, warnings).scaling, c.expected);
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(WindowCommandLine, TakesTheWindowChoices) {
  std::string error;
  const auto line = Parse({"--scaling", "integer", "--aspect=Off", "--count-presents"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->countPresents);
  ASSERT_EQ(line->settings.size(), 2u);
  EXPECT_EQ(line->settings[0].key, "scaling");
  EXPECT_EQ(line->settings[0].value, "integer");
  EXPECT_EQ(line->settings[1].key, "aspect");
  // Typed as "Off" after an equals sign: both ways of giving a value are taken, and the entry
  // holds it in lower case.
  EXPECT_EQ(line->settings[1].value, "off");

  const auto none = Parse({}, error);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->settings.empty());
  EXPECT_FALSE(none->countPresents);

  const auto paths = Parse({"--data", "/opt/md", "--record=s.script", "--fullscreen", "--window"}, error);
  ASSERT_TRUE(paths) << error;
  EXPECT_EQ(paths->dataFolder, std::filesystem::path("/opt/md"));
  EXPECT_EQ(paths->recordFile, std::filesystem::path("s.script"));
  // The later of --fullscreen and --window wins, as settings lines do.
  ASSERT_EQ(paths->settings.size(), 2u);
  // Parsing drops neither option: --fullscreen stays at index 0 and --window follows as fullscreen
  // = off. The contest is settled only when WindowSettingsFrom goes through the list.
  EXPECT_EQ(paths->settings[1].key, "fullscreen");
  EXPECT_EQ(paths->settings[1].value, "off");
  std::vector<SettingsProblem> warnings;
  EXPECT_FALSE(WindowSettingsFrom(paths->settings, warnings).fullscreen);
}

TEST(WindowSettingsFrom, ReadsThePlaceAndThePadsRepeat) {
  std::vector<SettingsProblem> warnings;
  const WindowSettings s = WindowSettingsFrom({{"fullscreen", "on", 1},
                                               {"window_size", "1088x816", 2},
                                               {"window_position", "-20,72", 3},
                                               {"pad_repeat_delay", "250", 4},
                                               {"pad_repeat_rate", "25", 5},
                                               {"window_size", "100x100", 6},
                                               {"window_position", "1,2,3", 7},
                                               {"pad_repeat_delay", "5000", 8},
                                               {"pad_repeat_rate", "fast", 9}},
                                              warnings);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.size, (WindowSize{1088, 816}));
  EXPECT_EQ(s.position, (WindowPosition{-20, 72}));
  EXPECT_EQ(s.padRepeat, (PadRepeatTiming{250, 25}));
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], (SettingsProblem{6, "window_size takes WIDTHxHEIGHT (at least 320x240), not \"100x100\"; ignored"}));
  EXPECT_EQ(warnings[3].line, 9);

  // What a run writes back reads back the same.
  std::vector<SettingsEntry> entries = WindowPlaceEntries(s);
  EXPECT_EQ(WindowSettingsFrom(entries, warnings).size, s.size);
  EXPECT_EQ(WindowSettingsFrom(entries, warnings).position, s.position);
  EXPECT_TRUE(WindowSettingsFrom(entries, warnings).fullscreen);
  // The list was not cleared after the first reading, so still having four warnings means that
  // reading the written entries back added none.
  EXPECT_EQ(warnings.size(), 4u);
}

// Shows that a settings key is not automatically an option (--window_size), that a missing value
// and an empty one get different messages, and that a good option in front (--aspect on) does not
// rescue a wrong one after it.
TEST(WindowCommandLine, RefusesWrongOptionsWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--full"}, "unknown option \"--full\" (marrowdeep --help lists the options)"},
      {{"--window_size", "640x480"}, "unknown option \"--window_size\" (marrowdeep --help lists the options)"},
      {{"--data"}, "--data needs a value: a folder"},
      {{"--record="}, "--record takes a file name, not \"\""},
      {{"integer"}, "unexpected argument \"integer\" (marrowdeep --help shows the usage)"},
      {{"--scaling"}, "--scaling needs a value: sharp or integer"},
      {{"--scaling", "huge"}, "--scaling takes sharp or integer, not \"huge\""},
      {{"--aspect="}, "--aspect takes on or off, not \"\""},
      {{"--aspect", "on", "--count-presents=1"}, "--count-presents takes no value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(LoadWindowSettings, RemembersTheCommandLineAndReportsTheFilesProblems) {
  TempFolder folder;
  const fs::path file = folder.path() / "marrowdeep" / "settings.conf";
  std::string error;
  std::vector<std::string> messages;

  // No file and no choices: the defaults, and nothing is written.
  EXPECT_EQ(LoadWindowSettings(file, CommandLine{}, messages).scaling, (ScalingOptions{Scaling::Sharp, true}));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(fs::exists(file));

  // A choice on the command line is used and remembered.
  const CommandLine integer = *Parse({"--scaling", "integer"}, error);
  // `integer` was dereferenced without a check, so the arguments given to Parse there must be
  // valid ones.
  EXPECT_EQ(LoadWindowSettings(file, integer, messages).scaling, (ScalingOptions{Scaling::Integer, true}));
  EXPECT_TRUE(messages.empty());
  // Loaded with an empty command line, so Integer can only have come from the file that the call
  // before wrote.
  EXPECT_EQ(LoadWindowSettings(file, CommandLine{}, messages).scaling, (ScalingOptions{Scaling::Integer, true}));

  // The player's own lines stay; broken ones are reported with the file's name.
  folder.Write("marrowdeep/settings.conf", "# mine\nscaling = integer\naspect = sideways\nfullscreen\n");
  const CommandLine square = *Parse({"--aspect", "off"}, error);
  EXPECT_EQ(LoadWindowSettings(file, square, messages).scaling, (ScalingOptions{Scaling::Integer, false}));
  const std::vector<std::string> expected = {
      file.string() + " line 3: aspect takes on or off, not \"sideways\"; ignored",
      file.string() + " line 4: \"fullscreen\" is not a `key = value` line",
  };
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(ReadWholeFile(file), "# mine\nscaling = integer\naspect = off\nfullscreen\n");
}

// What stands at the name and where its links lead: a write over it would
// change the link or the file at the end (a rename puts a new one in place).
std::tuple<fs::file_type, ino_t, fs::file_type, ino_t, off_t> Identity(const fs::path& path) {
  // Both start zeroed, so if a call below fails, its fields compare as zeros rather than as
  // leftover memory.
  struct stat entry {};
  struct stat file {};
  ::lstat(path.c_str(), &entry);
  ::stat(path.c_str(), &file);
  // lstat describes the name itself and stat what it leads to. For a link to a device the two
  // inode numbers belong to different things, and replacing either one would show; for a plain
  // file or folder they are the same.
  return {fs::symlink_status(path).type(), entry.st_ino, fs::status(path).type(), file.st_ino, file.st_size};
}

// What cannot be a settings file is neither read nor written: the window
// starts with the defaults (and the command line's choices) at once, one line
// names the file and says why, and whatever stands there stays.
TEST(LoadWindowSettings, RefusesWhatIsNoSettingsFileInOneLine) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::string reason;
    // Set where the refusal rests on permission bits alone, which do not stop root; such a case is
    // skipped when the tests run as root.
    bool refusedByPermission;
  };
  const Case cases[] = {
      {"a link to the zero device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "Not a plain file",
       false},
      {"a pipe without a writer", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       "Not a plain file", false},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "Is a directory", false},
      {"a 300 MB file",
       [](const fs::path& f) {
         // The temporary stream creates the empty file and closes it at once, because resize_file
         // needs a file that exists. The new size is 300 * 1048576 = 314572800 bytes.
         std::ofstream{f};
         fs::resize_file(f, std::uintmax_t{300} << 20);  // sparse: no time or space to make
       },
       "Larger than any such file can be (" + std::to_string(kLargestSettingsFile) + " bytes at most)", false},
      {"a file it may not read",
       [](const fs::path& f) {
         std::ofstream{f} << "scaling = integer\n";
         // Only reading is taken away. The owner may still write, so the refusal to write below
         // comes from the file being unreadable.
         fs::permissions(f, fs::perms::owner_write);
       },
       "Permission denied", true},
  };
  const CommandLine integer = [] {
    std::string error;
    return *Parse({"--scaling", "integer"}, error);
  }();
  for (const Case& c : cases) {
    if (c.refusedByPermission && ::geteuid() == 0) continue;  // root may read anything
    TempFolder folder;
    const fs::path file = folder.path() / "marrowdeep" / "settings.conf";
    // The makers create only the last name in the path, so its folder must be there first and the
    // name itself still free.
    fs::create_directories(file.parent_path());
    c.make(file);
    // Taken after the maker and before the first load, so the comparison at the end covers both
    // loads and the direct write.
    const auto asItWas = Identity(file);
    const std::string refused = "cannot read " + file.string() + ": " + c.reason;

    std::vector<std::string> messages;
    EXPECT_EQ(LoadWindowSettings(file, CommandLine{}, messages), WindowSettings{}) << c.name;
    EXPECT_EQ(messages, std::vector<std::string>{refused + "; the defaults are used and the file is left as it is"})
        << c.name;
    // Neither a choice on the command line nor the window's place is written.
    messages.clear();
    EXPECT_EQ(LoadWindowSettings(file, integer, messages).scaling, (ScalingOptions{Scaling::Integer, true})) << c.name;
    // One message even with a choice to remember: the load does not add a second complaint about
    // the write it left out.
    EXPECT_EQ(messages.size(), 1u) << c.name;
    std::string error;
    EXPECT_FALSE(RememberSettings(file, {{"fullscreen", "on", 0}}, error)) << c.name;
    EXPECT_EQ(error, refused + "; nothing is written into it") << c.name;
    EXPECT_EQ(Identity(file), asItWas) << c.name;
  }
}

TEST(RememberSettings, WritesOnlyAChangeAndKeepsThePlayersLines) {
  TempFolder folder;
  const fs::path file = folder.path() / "marrowdeep" / "settings.conf";
  std::string error;
  // Neither the folder nor the file exists yet, so this first write has to create both.
  ASSERT_TRUE(RememberSettings(file, {{"fullscreen", "on", 0}}, error)) << error;
  const std::string first = ReadWholeFile(file);
  EXPECT_NE(first.find("fullscreen = on\n"), std::string::npos);

  // The player edits the file meanwhile; a later write keeps the edit.
  folder.Write("marrowdeep/settings.conf", first + "# my note\nscaling = integer\n");
  const auto before = fs::last_write_time(file);
  ASSERT_TRUE(RememberSettings(file, {{"fullscreen", "on", 0}}, error));
  // An equal time stamp stands for no write at all; comparing the text alone could not tell a
  // skipped write from an identical one.
  EXPECT_EQ(fs::last_write_time(file), before) << "the same choice is not written again";
  ASSERT_TRUE(RememberSettings(file, {{"fullscreen", "off", 0}, {"window_size", "800x600", 0}}, error));
  const std::string text = ReadWholeFile(file);
  // A known key changes on its own line, above the player's additions, while window_size, new to
  // the file, goes to the end.
  EXPECT_NE(text.find("fullscreen = off\n# my note\nscaling = integer\nwindow_size = 800x600\n"), std::string::npos)
      << text;
  // The rename leaves no temporary file behind.
  int files = 0;
  // Each regular file adds one, as the bool counts as 0 or 1.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(VersionLine, IsTheVersionTheClosingScreenShows) {
  HeadlessBackend backend;
  Machine m(backend);
  try {
    // The screen may end by throwing ProgramEnd. Catching it here keeps `m` alive, so the text it
    // drew can still be read below.
    ClosingScreen(m);
  } catch (const ProgramEnd&) {
  }
  const std::string line = VersionLine("marrowdeep");
  const std::string version = line.substr(std::string("marrowdeep ").size());
  ASSERT_TRUE(line.starts_with("marrowdeep "));
  // The last character of the version line is left out of the search, so only the text before it
  // has to appear on the screen.
  EXPECT_NE(ScreenTextUtf8(m.screen).find("Marrowdeep Demo v " + version.substr(0, version.size() - 1)),
            std::string::npos)
      << line;
}

}  // namespace
