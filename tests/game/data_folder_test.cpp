// What makes a folder the game's data folder before the game runs: any one
// of its files or folders, found as the game's file services find them.
#include "game/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/fixture_content.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolderProblem, AnyOneOfTheGamesEntriesInAnyLetterCaseMakesAGameFolder) {
  struct Case {
    const char* entry;  // written into an empty folder; a trailing "/" makes a folder
    bool gameFolder;
  };
  const Case cases[] = {
      {"FONT.DAT", true}, {"Zq.Pal", true}, {"Tiles/", true},     {"IMAGES/Logo.GIF", true},   {"maps/", true},
      {"images/", false}, {"tiles", false}, {"font.dat/", false}, {"images/title.gif", false}, {"notes.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TempFolder folder;
    const std::string entry = c.entry;
    if (entry.ends_with("/")) {
      fs::create_directories(folder.path() / entry);
    } else {
      folder.Write(entry, "x");
    }
    EXPECT_EQ(DataFolderProblem(folder.path()).has_value(), !c.gameFolder);
  }
}

TEST(DataFolderProblem, NamesTheFolderAndWhatItLacksOrThatItIsNone) {
  TempFolder folder;
  WriteFixtureContent(folder.path() / "game");
  EXPECT_EQ(DataFolderProblem(folder.path() / "game"), std::nullopt);
  fs::create_directories(folder.path() / "empty");
  EXPECT_EQ(DataFolderProblem(folder.path() / "empty"),
            (folder.path() / "empty").string() +
                " is no game folder: it has none of font.dat, zq.pal, tiles/, images/logo.gif, maps/");
  const fs::path file = folder.Write("file", "x");
  EXPECT_EQ(DataFolderProblem(file), file.string() + " is not a folder");
  EXPECT_EQ(DataFolderProblem(folder.path() / "missing"), (folder.path() / "missing").string() + " is not a folder");
}

}  // namespace
