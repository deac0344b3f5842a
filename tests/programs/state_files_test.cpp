// The state folder's files written whole and read back: never through a
// link, for the player alone, and nothing but a plain file is read.
#include "programs/state_files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(WriteFileWhole, ReplacesWhatIsAtTheNameForThePlayerAloneAndNeverFollowsALink) {
  TempFolder folder;
  const fs::path elsewhere = folder.Write("elsewhere.txt", "not ours");
  const fs::path slot = folder.path() / "slot-1.script";
  fs::create_symlink(elsewhere, slot);
  std::string error;
  ASSERT_TRUE(WriteFileWhole(slot, "a session\n", error)) << error;
  EXPECT_EQ(ReadWholeFile(elsewhere), "not ours");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(slot)));
  EXPECT_EQ(ReadWholeFile(slot), "a session\n");
  EXPECT_EQ(fs::status(slot).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileWhole(slot, "another\n", error)) << error;
  EXPECT_EQ(ReadWholeFile(slot), "another\n");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);

  // A folder at the name is not written over, and leaves nothing behind.
  const fs::path taken = folder.path() / "slot-2.script";
  fs::create_directory(taken);
  EXPECT_FALSE(WriteFileWhole(taken, "x", error));
  EXPECT_NE(error.find(taken.string()), std::string::npos) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

TEST(ReadStateFile, ReadsAPlainFileAndRefusesEverythingElse) {
  TempFolder folder;
  const fs::path plain = folder.Write("plain.script", "whole\n");
  const fs::path link = folder.path() / "link.script";
  fs::create_symlink(plain, link);
  const fs::path pipe = folder.path() / "pipe.script";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path large = folder.path() / "large.script";
  fs::resize_file(folder.Write("large.script", ""), kMostStateFileBytes + 1);
  struct Case {
    fs::path file;
    StateFileRead read;
    std::string says;
  };
  const Case cases[] = {
      {plain, StateFileRead::Read, ""},
      {folder.path() / "missing.script", StateFileRead::Missing, ""},
      {link, StateFileRead::Refused, "it is a link"},
      {pipe, StateFileRead::Refused, "it is no plain file"},  // and the read does not wait for a writer
      {folder.path(), StateFileRead::Refused, "it is no plain file"},
      {large, StateFileRead::Refused, "it is larger than any session"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    std::string text;
    std::string error;
    EXPECT_EQ(ReadStateFile(c.file, text, error), c.read);
    EXPECT_EQ(error, c.says);
    if (c.read == StateFileRead::Read) {
      EXPECT_EQ(text, "whole\n");
    }
  }
}

}  // namespace
