// Runs the marrowdeep-replay executable as a maintainer does, and collects
// what it printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/fixture_content.h"
#include "tests/support/temp_folder.h"

struct ReplayRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
};

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool with `options` on `script`, which is written into `scratch`
// with what the tool says on standard error; in `workingFolder` if one is
// given, else in the test's own. The script is named, or with
// `fromStandardInput` given as `-` on standard input.
inline ReplayRun RunReplayTool(const std::filesystem::path& scratch, const std::string& script,
                               const std::string& options, const std::filesystem::path& workingFolder = {},
                               bool fromStandardInput = false) {
  const auto file = scratch / "script.txt";
  const auto errors = scratch / "errors.txt";
  std::ofstream(file, std::ios::binary) << script;
  const std::string cd = workingFolder.empty() ? "" : "cd " + ShellQuoted(workingFolder.string()) + " && ";
  const std::string scriptWords = fromStandardInput ? "- <" + ShellQuoted(file.string()) : ShellQuoted(file.string());
  const std::string command =
      cd + std::string(REPLAY_TOOL) + " " + options + " " + scriptWords + " 2>" + ShellQuoted(errors.string());
  ReplayRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) {
    line += buffer.data();
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.lines.push_back(line);
      line.clear();
    }
  }
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = ReadWholeFile(errors);
  return run;
}

// Runs the tool on a fixture data folder written into `folder`.
inline ReplayRun Replay(const TempFolder& folder, const std::string& script, const std::string& options = "") {
  WriteFixtureContent(folder.path() / "game");
  return RunReplayTool(folder.path(), script,
                       "--data " + ShellQuoted((folder.path() / "game").string()) + " " + options);
}
