// What the tests that drive real programs (in tmux, under Xvfb) wait with and
// ask the system with: a condition polled until it holds, and a command's
// standard output.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

// Waits up to `seconds` for `done`, looking every `everyMillis`; whether it
// held.
template <typename F>
bool Eventually(F done, double seconds = 20, int everyMillis = 50) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(everyMillis));
  }
  return true;
}

// What `command`, run by the shell, writes to standard output (its standard
// error goes where the test's goes, unless the command sends it elsewhere).
inline std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// `command`'s exit status and the last line it wrote to standard output (a
// replay's last state line); status -1 and all it wrote when it could not be
// run.
inline std::pair<int, std::string> StatusAndLastLine(const std::string& command) {
  const std::string out = ShellOutput(command + "; echo status $?");
  const std::size_t status = out.rfind("status ");
  if (status == std::string::npos || status == 0) return {-1, out};
  const std::size_t lineEnd = status - 1;
  const std::size_t lineStart = lineEnd == 0 ? std::string::npos : out.rfind('\n', lineEnd - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  return {std::stoi(out.substr(status + 7)), out.substr(from, lineEnd - from)};
}
