// The programs this build made, run as a player runs them, with what they
// print caught.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `args` in a scratch folder of its own.
ProgramRun RunExecutable(const std::filesystem::path& program, const std::vector<std::string>& args);

// Every program and tool of this build (PROGRAMS, set by the build).
std::vector<std::filesystem::path> BuiltPrograms();
