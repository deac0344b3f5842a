// marrowdeep-title run as the build runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/title/gif_reader.h"
#include "tools/title/title_source.h"

namespace {

// Status keeps -1 when the command did not end by a normal exit. The errors field holds what went
// to stderr; stdout is not captured.
struct ToolRun {
  int status = -1;
  std::string errors;
};

ToolRun Tool(const std::string& arguments, const TempFolder& folder) {
  const auto log = folder.path() / "stderr.txt";
  // The shell splits this line, so paths within the arguments must hold no spaces or shell
  // characters. The log lies in the test's own temporary folder.
  const std::string command = std::string(TITLE_TOOL) + " " + arguments + " 2>" + log.string();
  const int raw = std::system(command.c_str());
  ToolRun r;
  // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after
  // WIFEXITED has said yes.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(log);
  r.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kGood =
    "colour sky 20 30 90\n"
    "colour sun 250 200 40\n"
    "background sky\n"
    "ramp glow 6 sun sky\n"
    "ellipse 160,100 40 30 with glow around 160,100 40 30\n";

TEST(TitleTool, WritesTheGifAndAPreview) {
  TempFolder folder;
  const auto source = folder.Write("title.txt", kGood);
  const auto gif = folder.path() / "images" / "logo.gif";
  std::filesystem::create_directories(gif.parent_path());
  const auto png = folder.path() / "preview.png";
  const ToolRun r = Tool(source.string() + " " + gif.string() + " --png " + png.string(), folder);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");

  const gif_test::GifFile g = gif_test::ReadGif(ReadBytes(gif));
  ASSERT_EQ(g.error, "");
  // The decoded file must match what the library compiles from the same text in this process, so
  // the expected picture needs no stored copy.
  EXPECT_EQ(g.lzw.pixels, title::CompileTitle(kGood).pixels);

  const auto preview = ReadBytes(png);
  // The assert stops the test before the iterators below could pass the end. A PNG begins with an
  // 8-byte signature whose bytes 1 to 3 spell the name.
  ASSERT_GE(preview.size(), 8u);
  EXPECT_EQ(std::string(preview.begin() + 1, preview.begin() + 4), "PNG");
}

TEST(TitleTool, NamesTheFileLineAndColumnOfAFault) {
  TempFolder folder;
  const auto source = folder.Write("title.txt", "colour sky 20 30 90\nbackground sky\nfill with nope\n");
  const auto gif = folder.path() / "logo.gif";
  const ToolRun r = Tool(source.string() + " " + gif.string(), folder);
  EXPECT_EQ(r.status, 1);
  // Lines and columns count from 1: "nope" follows the ten characters of "fill with ", hence 3:11.
  EXPECT_EQ(r.errors, source.string() + ":3:11: unknown colour 'nope'\n");
  EXPECT_FALSE(std::filesystem::exists(gif)) << "no picture from a broken source";
}

TEST(TitleTool, RefusesBadUsage) {
  TempFolder folder;
  struct Case {
    std::string arguments;
    int status;
  };
  // Status 2 means the arguments were malformed. The last case is well formed but its source does
  // not exist, which gives 1.
  const Case cases[] = {
      {"", 2},
      {"only-a-source.txt", 2},
      {"a.txt b.gif --png", 2},
      {"a.txt b.gif --colours 16", 2},
      {(folder.path() / "missing.txt").string() + " " + (folder.path() / "x.gif").string(), 1},
  };
  for (const Case& c : cases) {
    const ToolRun r = Tool(c.arguments, folder);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_NE(r.errors, "") << c.arguments;
  }
}

}  // namespace
