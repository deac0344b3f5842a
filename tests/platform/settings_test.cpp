#include "platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

TEST(WithSetting, ChangesOnlyTheValueInForce) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"the value replaced, the comment after it kept", "# mine\nscaling = integer  # my choice\naspect = on\n",
       "# mine\nscaling = sharp  # my choice\naspect = on\n"},
      {"the later line of a key rewritten, the earlier left", "scaling = integer\nfoo = 1\n  scaling=integer\t\n",
       "scaling = integer\nfoo = 1\n  scaling=sharp\t\n"},
      {"CR LF lines kept", "aspect = on\r\nscaling = integer\r\n", "aspect = on\r\nscaling = sharp\r\n"},
      {"appended with the file's CR LF", "aspect = on\r\n", "aspect = on\r\nscaling = sharp\r\n"},
      {"a last line without a line end left so", "aspect = on\nscaling = integer", "aspect = on\nscaling = sharp"},
      {"an empty value filled", "scaling =  # later\n", "scaling = sharp  # later\n"},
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

// Bytes this process has read so far, by any call; nothing where the system
// does not count them.
std::optional<std::uint64_t> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

// A huge file is refused from its size: none of it is read, so it costs
// neither the time to read nor the memory to hold it.
TEST(SettingsFile, AHugeFileIsRefusedUnread) {
  if (!BytesReadSoFar()) GTEST_SKIP() << "this system counts no bytes read";
  TempFolder folder;
  const fs::path file = folder.Write("settings.conf", "");
  std::string error;
  // The count sees a read: a file within the bound is read whole.
  fs::resize_file(file, kLargestSettingsFile);
  std::uint64_t before = *BytesReadSoFar();
  ASSERT_TRUE(ReadSettingsFile(file, error)) << error;
  EXPECT_GE(*BytesReadSoFar() - before, kLargestSettingsFile);

  fs::resize_file(file, std::uintmax_t{300} << 20);  // sparse: no time or space to make
  before = *BytesReadSoFar();
  EXPECT_EQ(ReadSettingsFile(file, error), std::nullopt);
  EXPECT_LT(*BytesReadSoFar() - before, 4096u) << "only the count itself";
  EXPECT_EQ(error, "cannot read " + file.string() + ": Larger than any such file can be (" +
                       std::to_string(kLargestSettingsFile) + " bytes at most)");
}

// The temporary files a write left anywhere below the folder.
std::vector<fs::path> TemporaryFilesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// A write lands where the file's links lead, so a dotfile manager's link
// stays, and keeps the permission bits of the file it replaces.
TEST(SettingsFile, IsWrittenWhereItsLinksLeadWithItsBits) {
  const mode_t umask = ::umask(0);
  ::umask(umask);
  const auto usualBits = static_cast<fs::perms>(0666 & ~umask);
  struct Case {
    const char* name;
    // Lays out what stands at `file`; gives where a write lands and the
    // permission bits it should then have.
    std::function<std::pair<fs::path, fs::perms>(const TempFolder&, const fs::path& file)> layout;
    bool link;
  };
  const auto bits = [](const fs::path& path, fs::perms perms) {
    fs::permissions(path, perms);
    return std::pair{path, perms};
  };
  const Case cases[] = {
      {"no file yet", [&](const TempFolder&, const fs::path& file) { return std::pair{file, usualBits}; }, false},
      {"a plain file of 0600",
       [&](const TempFolder& f, const fs::path& file) {
         return bits(f.Write(file.lexically_relative(f.path()), "scaling = integer\n"), fs::perms(0600));
       },
       false},
      {"a link to a file of 0640",
       [&](const TempFolder& f, const fs::path& file) {
         const fs::path target = f.Write("dotfiles/marrowdeep.conf", "scaling = integer\n");
         fs::create_symlink(target, file);
         return bits(target, fs::perms(0640));
       },
       true},
      {"a relative link to a relative link",
       [&](const TempFolder& f, const fs::path& file) {
         const fs::path target = f.Write("dotfiles/marrowdeep.conf", "scaling = integer\n");
         fs::create_symlink("marrowdeep.conf", f.path() / "dotfiles/current.conf");
         fs::create_symlink("../../dotfiles/current.conf", file);
         return bits(target, fs::perms(0600));
       },
       true},
      {"a link to nothing yet",
       [&](const TempFolder& f, const fs::path& file) {
         fs::create_directories(f.path() / "dotfiles");
         fs::create_symlink(f.path() / "dotfiles/marrowdeep.conf", file);
         return std::pair{f.path() / "dotfiles/marrowdeep.conf", usualBits};
       },
       true},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const fs::path file = SettingsFilePath(folder.path() / "config");
    fs::create_directories(file.parent_path());
    const auto [lands, perms] = c.layout(folder, file);
    std::string error;
    ASSERT_TRUE(WriteSettingsFile(file, "scaling = sharp\n", error)) << c.name << ": " << error;
    EXPECT_EQ(ReadWholeFile(lands), "scaling = sharp\n") << c.name;
    EXPECT_EQ(fs::status(lands).permissions(), perms) << c.name;
    EXPECT_EQ(fs::is_symlink(file), c.link) << c.name;
    EXPECT_EQ(TemporaryFilesIn(folder.path()), std::vector<fs::path>{}) << c.name;
  }
}

// What is no plain file is never replaced, even behind a link: the write is
// refused with one line naming the file.
TEST(SettingsFile, ReplacesOnlyAPlainFile) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&, const fs::path& file)> layout;
    const char* reason;
  };
  const auto fifo = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; };
  const Case cases[] = {
      {"a pipe", [&](const TempFolder&, const fs::path& file) { fifo(file); }, ": Not a plain file"},
      {"a folder", [](const TempFolder&, const fs::path& file) { fs::create_directory(file); }, ": Is a directory"},
      {"a link to a pipe",
       [&](const TempFolder& f, const fs::path& file) {
         fifo(f.path() / "pipe");
         fs::create_symlink(f.path() / "pipe", file);
       },
       ": Not a plain file"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.conf";
    c.layout(folder, file);
    const fs::file_type was = fs::symlink_status(file).type();
    std::string error;
    EXPECT_FALSE(WriteSettingsFile(file, "scaling = sharp\n", error)) << c.name;
    EXPECT_TRUE(error.starts_with("cannot write " + file.string())) << c.name << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    EXPECT_EQ(fs::symlink_status(file).type(), was) << c.name;
    EXPECT_EQ(TemporaryFilesIn(folder.path()), std::vector<fs::path>{}) << c.name;
  }
}

}  // namespace
