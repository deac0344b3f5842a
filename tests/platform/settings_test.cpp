/*
 * Covers settings from text to disk: parsing lines into entries and problems, rewriting one key in
 * a text, choosing the folder, and reading and writing the file. Parsing and rewriting work on
 * strings alone and are also checked against each other. The file tests work in a temporary folder
 * and receive failures as a return value plus a message in `error`.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ParseSettings, ReadsKeyValueLinesAroundCommentsAndBlanks) {
  const ParsedSettings parsed = ParseSettings(
      "# heading\n"
      "\n"
      "scaling = integer\n"
      "  aspect=off   # trailing comment\r\n"
      "window size = 1280 x 960\n"
      "empty =\n"
      "no equals sign\n"
      " = value without key\n"
      "scaling = sharp");  // the last line has no newline
  // Stops the test on a wrong count, since the loop below would otherwise index past the five
  // expected rows.
  ASSERT_EQ(parsed.entries.size(), 5u);
  const struct {
    const char* key;
    const char* value;
    int line;
  } expected[] = {
      {"scaling", "integer", 3}, {"aspect", "off", 4}, {"window size", "1280 x 960", 5}, {"empty", "", 6},
      {"scaling", "sharp", 9},
  };
  for (std::size_t i = 0; i < parsed.entries.size(); ++i) {
    EXPECT_EQ(parsed.entries[i].key, expected[i].key) << i;
    EXPECT_EQ(parsed.entries[i].value, expected[i].value) << i;
    EXPECT_EQ(parsed.entries[i].line, expected[i].line) << i;
  }
  // An empty value is an entry, but an empty key is a problem. The message quotes the line without
  // its leading blank.
  const std::vector<SettingsProblem> problems = {
      {7, "\"no equals sign\" is not a `key = value` line"},
      {8, "\"= value without key\" is not a `key = value` line"},
  };
  EXPECT_EQ(parsed.problems, problems);
}

TEST(WithSetting, ChangesOnlyTheKeysLines) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // The first line of the key is rewritten whole, so its trailing comment is lost; its later lines
  // are removed. Without such a line the setting goes at the end, and other lines keep their text
  // and order.
  const Case cases[] = {
      {"replaced in place", "# mine\nscaling = integer  # was sharp\naspect = on\n",
       "# mine\nscaling = sharp\naspect = on\n"},
      {"later lines of the key dropped", "scaling = integer\nfoo = 1\nscaling=integer\n",
       "scaling = sharp\nfoo = 1\n"},
      {"appended, a missing newline added", "aspect = off", "aspect = off\nscaling = sharp\n"},
      {"commented out is not the key", "#scaling = integer\n", "#scaling = integer\nscaling = sharp\n"},
      {"empty gets a heading",
       "",
       "# Marrowdeep settings: one `key = value` per line, `#` starts a comment.\n"
       "# The README lists the keys and their values.\n"
       "scaling = sharp\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithSetting(c.text, "scaling", "sharp"), c.expected) << c.name;
  }
  // What it writes, it reads back.
  const ParsedSettings parsed = ParseSettings(WithSetting(WithSetting("", "scaling", "integer"), "aspect", "off"));
  // The heading contains `key = value` itself, so this count also shows that it is read as a
  // comment.
  ASSERT_EQ(parsed.entries.size(), 2u);
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.entries[1].key, "aspect");
  EXPECT_EQ(parsed.entries[1].value, "off");
}

// An unset, empty or relative value falls back to .config under the home folder.
TEST(ConfigHome, FollowsXdgConfigHomeOnlyWhenAbsolute) {
  const fs::path home = "/home/aria";
  EXPECT_EQ(ConfigHome(std::nullopt, home), "/home/aria/.config");
  EXPECT_EQ(ConfigHome(std::string(), home), "/home/aria/.config");
  EXPECT_EQ(ConfigHome(std::string("relative/config"), home), "/home/aria/.config");
  EXPECT_EQ(ConfigHome(std::string("/srv/config"), home), "/srv/config");
  EXPECT_EQ(SettingsFilePath("/srv/config"), "/srv/config/marrowdeep/settings.conf");
}

TEST(SettingsFile, WritesThroughATemporaryFileAndReadsBack) {
  TempFolder folder;
  const fs::path file = SettingsFilePath(folder.path() / "config");
  std::string error;

  // No file yet: an empty text, not an error.
  EXPECT_EQ(ReadSettingsFile(file, error), std::string());

  // The folder is created; a second write replaces the first.
  ASSERT_TRUE(WriteSettingsFile(file, "scaling = integer\n", error)) << error;
  ASSERT_TRUE(WriteSettingsFile(file, "scaling = sharp\n", error)) << error;
  EXPECT_EQ(ReadWholeFile(file), "scaling = sharp\n");
  EXPECT_EQ(ReadSettingsFile(file, error), "scaling = sharp\n");
  // Nothing else is left in the folder.
  int files = 0;
  // A temporary file left behind by either write would raise the count to 2.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(SettingsFile, SaysWhatWentWrong) {
  TempFolder folder;
  std::string error;
  // A folder where the file should be cannot be read.
  const fs::path folderFile = folder.path() / "settings.conf";
  fs::create_directories(folderFile);
  EXPECT_EQ(ReadSettingsFile(folderFile, error), std::nullopt);
  EXPECT_NE(error.find(folderFile.string()), std::string::npos) << error;

  // A file where the folder should be cannot be written into.
  const fs::path blocker = folder.Write("marrowdeep", "not a folder");
  // Emptied so that the check below sees only what the failed write reports, not the message from
  // the read.
  error.clear();
  EXPECT_FALSE(WriteSettingsFile(blocker / "settings.conf", "scaling = sharp\n", error));
  EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
  EXPECT_EQ(ReadWholeFile(blocker), "not a folder");
}

}  // namespace
