#include "platform/terminal/job_control.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

namespace {

// /proc/PID/stat: "pid (command) state parent group session ...". The
// command may hold blanks and parentheses, so the fields are read after the
// last ')'.
bool ReadProcessIds(const std::filesystem::path& statFile, ProcessIds& ids) {
  std::ifstream in(statFile);
  std::string line;
  if (!std::getline(in, line)) return false;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream head(line.substr(0, line.find(' ')));
  std::istringstream rest(line.substr(close + 1));
  std::string state;
  return static_cast<bool>(head >> ids.pid) && static_cast<bool>(rest >> state >> ids.parent >> ids.group >> ids.session);
}

}  // namespace

bool GroupHasJobControl(const std::vector<ProcessIds>& processes, int group, int session) {
  std::unordered_map<int, const ProcessIds*> byPid;
  for (const ProcessIds& p : processes) byPid[p.pid] = &p;
  for (const ProcessIds& member : processes) {
    if (member.group != group) continue;
    const auto parent = byPid.find(member.parent);
    if (parent == byPid.end()) continue;
    if (parent->second->session == session && parent->second->group != group) return true;
  }
  return false;
}

bool ShellCanResumeUs() {
  std::vector<ProcessIds> processes;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    ProcessIds ids;
    // A process may end while the list is read: it is simply not there.
    if (ReadProcessIds(entry.path() / "stat", ids)) processes.push_back(ids);
  }
  return GroupHasJobControl(processes, static_cast<int>(getpgrp()), static_cast<int>(getsid(0)));
}
