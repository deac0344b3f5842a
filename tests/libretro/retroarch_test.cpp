// RetroArch itself starts the core (built without the sanitizers, which
// RetroArch refuses to load), runs it for some frames under Xvfb and takes a
// screenshot: the core's own frame at its own size, which must be the title
// picture as the replay tool renders it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/libretro/frame_picture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

int RunQuietly(const std::string& command, const fs::path& log) {
  const int status = std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RetroArch, StartsTheCoreAndShowsTheTitlePicture) {
  TempFolder folder;
  const fs::path dir = folder.path();
  std::ofstream(dir / "title.script") << "expect waiting [\"StartupSequence\",\"TitleScreen\",\"WaitKey\"]\n"
                                         "shot title.png\n";
  ASSERT_EQ(RunQuietly(std::string(REPLAY_TOOL) + " --data " + Quoted(GAME_DIR) + " --shots " + Quoted(dir) + " " +
                           Quoted(dir / "title.script"),
                       dir / "replay.log"),
            0)
      << ReadText(dir / "replay.log");
  // What lets RetroArch 1.14 write the core's frame under Xvfb: no gamemode
  // (its D-Bus call fails without a session bus, which dbus-run-session
  // gives it as well) and the screenshot taken from the core's frame, not
  // read back from the GPU. Everything it writes stays in the folder.
  std::ofstream(dir / "retroarch.cfg") << "gamemode_enable = \"false\"\n"
                                          "video_gpu_screenshot = \"false\"\n"
                                          "config_save_on_exit = \"false\"\n"
                                          "audio_driver = \"null\"\n"
                                          "video_driver = \"gl\"\n"
                                          "video_vsync = \"false\"\n"
                                          "pause_nonactive = \"false\"\n"
                                          "menu_driver = \"rgui\"\n"
                                          "screenshot_directory = \"" << dir.string() << "\"\n"
                                          "savestate_directory = \"" << dir.string() << "\"\n"
                                          "savefile_directory = \"" << dir.string() << "\"\n"
                                          "system_directory = \"" << dir.string() << "\"\n"
                                          "playlist_directory = \"" << dir.string() << "\"\n"
                                          "content_history_path = \"" << (dir / "history.lpl").string() << "\"\n";
  const fs::path shot = dir / "retroarch.png";
  // 300 frames: the loading screen's 64 and start-up, then the title
  // picture waiting for a key.
  const std::string command = "HOME=" + Quoted(dir) + " XDG_CONFIG_HOME=" + Quoted(dir) + " " + DBUS_RUN_SESSION +
                              " -- " + XVFB_RUN + " -a -s '-screen 0 1024x768x24' " + RETROARCH + " --config " +
                              Quoted(dir / "retroarch.cfg") + " -L " + Quoted(PLAIN_CORE) +
                              " --max-frames=300 --max-frames-ss --max-frames-ss-path=" + Quoted(shot);
  EXPECT_EQ(RunQuietly(command, dir / "retroarch.log"), 0) << ReadText(dir / "retroarch.log");
  ASSERT_TRUE(fs::exists(shot)) << "RetroArch wrote no screenshot:\n" << ReadText(dir / "retroarch.log");
  EXPECT_EQ(Difference(ReadPng(shot), ReadPng(dir / "title.png")), "");
}

}  // namespace
