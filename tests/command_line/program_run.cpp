/*
 * Turns a program and its arguments into one quoted shell command, runs it through std::system
 * inside a temporary folder and reads both output streams back from files there.
 */
#include "tests/command_line/program_run.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace {

// Within single quotes the shell takes everything literally except the quote itself, so each one
// closes the word, adds an escaped quote and reopens it: a'b becomes 'a'\''b'. An empty argument
// still arrives, as ''.
std::string ShellWord(std::string_view text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

ProgramRun RunExecutable(const std::filesystem::path& program, const std::vector<std::string>& args) {
  const TempFolder folder;
  // A game keeps its session in the scratch folder, never the player's.
  std::string command = "cd " + ShellWord(folder.path().string()) + " && XDG_STATE_HOME=" +
                        ShellWord((folder.path() / "state").string()) + " " + ShellWord(program.string());
  for (const std::string& arg : args) command += " " + ShellWord(arg);
  command += " </dev/null >out 2>err";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadWholeFile(folder.path() / "out");
  run.err = ReadWholeFile(folder.path() / "err");
  return run;
}

std::vector<std::filesystem::path> BuiltPrograms() {
  std::vector<std::filesystem::path> programs;
  std::string_view list = PROGRAMS;
  while (!list.empty()) {
    // Without a further bar this is the list's size, and the clamp below then empties the list and
    // ends the loop.
    const std::size_t bar = std::min(list.find('|'), list.size());
    programs.emplace_back(list.substr(0, bar));
    list.remove_prefix(std::min(bar + 1, list.size()));
  }
  return programs;
}
