// The window's program started as a player starts it, in a scratch home of
// its own, for the tests that run the executable.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

// The program in a scratch home of its own (so that the player's settings
// are never read or written), its standard error kept in a file there.
class WindowProgram {
 public:
  WindowProgram(const std::filesystem::path& home, std::vector<std::string> args) : errors_(home / "stderr.txt") {
    args.insert(args.begin(), MARROWDEEP_PROGRAM);
    // An earlier run's must not be read for this one's before it starts.
    std::error_code ec;
    std::filesystem::remove(errors_, ec);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("HOME", home.c_str(), 1);
      unsetenv("XDG_CONFIG_HOME");
      unsetenv("XDG_STATE_HOME");
      if (!freopen("/dev/null", "w", stdout) || !freopen(errors_.c_str(), "w", stderr)) _exit(127);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~WindowProgram() {
    if (!status_) Stop();
  }
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // Its exit status once it has ended, waiting up to `seconds`; nothing while
  // it still runs.
  std::optional<int> Ended(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!status_) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else if (std::chrono::steady_clock::now() > until) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    return status_;
  }

  // SDL takes the signal as the window closed.
  void Stop() {
    kill(pid_, SIGTERM);
    if (!Ended(30)) {
      kill(pid_, SIGKILL);
      Ended(30);
    }
  }

  std::string Errors() const { return ReadWholeFile(errors_); }
  pid_t pid() const { return pid_; }

 private:
  std::filesystem::path errors_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};
