/*
 * Checks where screenshots are stored, what they are called and what ends up on disk. The folder
 * comes from environment values and the text of a user-dirs file, the name from a local time plus
 * a counter, and saving joins the two and writes a PNG. Table-driven tests cover the folder rules,
 * with the environment passed in as a struct so the real one plays no part. The file tests work in
 * temporary folders and use a fixed time, which makes names predictable and collisions certain.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/local_time.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// --- where the pictures go ------------------------------------------------

struct FolderCase {
  const char* name;
  // nullopt leaves the variable unset, while an empty string sets it to nothing; the two are
  // separate cases in the table.
  std::optional<std::string> picturesDir;  // "@/" stands for the fake root
  std::optional<std::string> configHome;   // likewise
  std::map<std::string, std::string> files;  // below the fake root
  std::string expected;                      // likewise
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const FolderCase& c) { return os << c.name; }

// "@/shots" becomes the root followed by "shots". Anything else passes unchanged, which the cases
// with an empty variable and the relative "cfg" depend on.
std::string Rooted(const std::string& s, const fs::path& root) {
  return s.starts_with("@/") ? (root / s.substr(2)).string() : s;
}

class PicturesFolderTable : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PicturesFolderTable, FollowsTheVariablesThenUserDirsThenHome) {
  const FolderCase& c = GetParam();
  TempFolder root;
  for (const auto& [file, text] : c.files) root.Write(file, text);

  PicturesEnvironment env;
  if (c.picturesDir) env.xdgPicturesDir = Rooted(*c.picturesDir, root.path());
  if (c.configHome) env.xdgConfigHome = Rooted(*c.configHome, root.path());
  // Home is set in every case, since the last resort, "Pictures", lies below it.
  env.home = root.path() / "home";

  EXPECT_EQ(PicturesFolder(env), fs::path(Rooted(c.expected, root.path())));
}

const std::string kHomeUserDirs = "home/.config/user-dirs.dirs";

// The pictures variable wins over the file, and the file over the default. When the config
// variable holds an absolute path, only that folder is searched: config_home_without_file ends at
// home/Pictures although home/.config has an entry.
INSTANTIATE_TEST_SUITE_P(
    Table, PicturesFolderTable,
    ::testing::Values(
        FolderCase{"variable_wins", "@/shots", std::nullopt,
                   {{kHomeUserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}}, "@/shots"},
        FolderCase{"empty_variable_is_unset", "", std::nullopt,
                   {{kHomeUserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}}, "@/home/Bilder"},
        FolderCase{"user_dirs_in_home_config", std::nullopt, std::nullopt,
                   {{kHomeUserDirs, "# written by xdg-user-dirs-update\n"
                                    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                    "XDG_PICTURES_DIR=\"$HOME/Kuvat\"\n"}},
                   "@/home/Kuvat"},
        FolderCase{"config_home_variable", std::nullopt, "@/cfg",
                   {{kHomeUserDirs, "XDG_PICTURES_DIR=\"$HOME/Wrong\"\n"},
                    {"cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Right\"\n"}},
                   "@/home/Right"},
        FolderCase{"relative_config_home_ignored", std::nullopt, "cfg",
                   {{kHomeUserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}}, "@/home/Bilder"},
        FolderCase{"file_without_entry", std::nullopt, std::nullopt,
                   {{kHomeUserDirs, "XDG_MUSIC_DIR=\"$HOME/Music\"\n"}}, "@/home/Pictures"},
        FolderCase{"no_file", std::nullopt, std::nullopt, {}, "@/home/Pictures"},
        FolderCase{"config_home_without_file", std::nullopt, "@/cfg",
                   {{kHomeUserDirs, "XDG_PICTURES_DIR=\"$HOME/Unused\"\n"}}, "@/home/Pictures"}),
    [](const ::testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

struct UserDirsCase {
  const char* name;
  const char* text;
  std::optional<std::string> expected;  // relative to home unless absolute
};

std::ostream& operator<<(std::ostream& os, const UserDirsCase& c) { return os << c.name; }

class UserDirsTable : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsTable, ReadsThePicturesEntry) {
  const UserDirsCase& c = GetParam();
  // This folder needn't exist, as the function under test gets the file's text and a home path to
  // put in for $HOME.
  const fs::path home = "/home/tester";
  const auto dir = PicturesDirFromUserDirs(c.text, home);
  if (!c.expected) {
    EXPECT_FALSE(dir.has_value()) << *dir;
    return;
  }
  ASSERT_TRUE(dir.has_value());
  // The home_itself case gives its result as an absolute path because home / "" would end in a
  // slash and compare unequal to "/home/tester".
  const fs::path expected = fs::path(*c.expected).is_absolute() ? fs::path(*c.expected) : home / *c.expected;
  EXPECT_EQ(*dir, expected);
}

// The braced_home text also lacks a final newline, so the last line must count without one. An
// empty value is treated like a missing entry, and XDG_PICTURES_DIRS must not match by its
// beginning alone.
INSTANTIATE_TEST_SUITE_P(
    Table, UserDirsTable,
    ::testing::Values(
        UserDirsCase{"home_prefix", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "Pictures"},
        UserDirsCase{"braced_home", "XDG_PICTURES_DIR=\"${HOME}/Pics/2024\"", "Pics/2024"},
        UserDirsCase{"home_itself", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/tester"},
        UserDirsCase{"absolute", "XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
        UserDirsCase{"escaped_quote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Shots\"\n", "My \"Best\" Shots"},
        UserDirsCase{"indented", "   XDG_PICTURES_DIR=\"$HOME/Indented\"\n", "Indented"},
        UserDirsCase{"last_line_wins",
                     "XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Second\"\n", "Second"},
        UserDirsCase{"commented_out", "# XDG_PICTURES_DIR=\"$HOME/Old\"\n", std::nullopt},
        UserDirsCase{"other_entries_only", "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", std::nullopt},
        UserDirsCase{"similar_name", "XDG_PICTURES_DIRS=\"$HOME/Nope\"\n", std::nullopt},
        UserDirsCase{"empty_value", "XDG_PICTURES_DIR=\"\"\n", std::nullopt}),
    [](const ::testing::TestParamInfo<UserDirsCase>& param) { return std::string(param.param.name); });

// --- file names -----------------------------------------------------------

TEST(UnusedScreenshotPath, CountsPastTakenNames) {
  TempFolder folder;
  const std::tm t = Time(2024, 3, 7, 9, 5, 1);
  EXPECT_EQ(UnusedScreenshotPath(folder.path(), t), folder.path() / "marrowdeep-20240307-090501.png");
  // Asking for a path doesn't create the file, so the test takes the names itself. The first shot
  // has no number and the next is -2, which makes -3 the first free one.
  folder.Write("marrowdeep-20240307-090501.png", "x");
  folder.Write("marrowdeep-20240307-090501-2.png", "x");
  EXPECT_EQ(UnusedScreenshotPath(folder.path(), t), folder.path() / "marrowdeep-20240307-090501-3.png");
}

// --- saving ----------------------------------------------------------------

// The PNG's size from its header chunk.
PictureSize PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes are enough: an 8-byte signature, the chunk's 4-byte length and 4-byte type, then
  // width at 16 and height at 20.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  // PNG stores numbers with the high byte first. A width of 1600 is the bytes 0, 0, 6, 64, and 6
  // << 8 | 64 = 1600.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {be32(16), be32(20)};
}

TEST(SaveScreenshot, CreatesTheFolderAndNumbersLaterShots) {
  TempFolder root;
  ScreenState screen;
  screen.mode = ModeGraphics256;
  // One palette index per pixel, 320 across and 200 down.
  screen.pixels.assign(320 * 200, 1);
  screen.palette = DefaultVgaPalette();
  // Neither of the two levels exists yet, so saving has to create both.
  const fs::path folder = root.path() / "Pictures" / "new";
  const std::tm t = Time(2024, 3, 7, 9, 5, 1);

  std::string error;
  const auto first = SaveScreenshot(screen, folder, t, error);
  ASSERT_TRUE(first.has_value()) << error;
  EXPECT_EQ(*first, folder / "marrowdeep-20240307-090501.png");
  // 320 * 5 by 200 * 6: the unequal factors turn the 320x200 picture into the 4:3 shape it has on
  // screen.
  EXPECT_EQ(PngSize(*first), (PictureSize{1600, 1200}));

  // The same second again gives the same base name, so the second shot must take a number and
  // leave the first file in place.
  const auto second = SaveScreenshot(screen, folder, t, error);
  ASSERT_TRUE(second.has_value()) << error;
  EXPECT_EQ(*second, folder / "marrowdeep-20240307-090501-2.png");
  EXPECT_TRUE(fs::exists(*first));
}

TEST(SaveScreenshot, ReportsAFolderThatCannotBeMade) {
  TempFolder root;
  // A plain file in the path makes creating the folder fail whatever rights the test runs with.
  root.Write("blocker", "a file where the folder should go");
  ScreenState screen;  // the text screen
  std::string error;
  EXPECT_FALSE(SaveScreenshot(screen, root.path() / "blocker" / "shots", Time(2024, 1, 1, 0, 0, 0), error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

}  // namespace
