// The replay tool as a live session's twin: `marrowdeep-replay -` fed the
// session's recording as it grows stands where the live program stood at its
// first empty poll after the last key, and its state lines are what a player
// reads of the game (battles come at random moments of the real clock, so a
// test that plays live must ask the twin what happened).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/recording_text.h"

// A whole number field of a state line ("Hp" is found as "\"Hp\":").
inline int StateField(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\":");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in " << json;
    return 0;
  }
  return std::atoi(json.c_str() + at + name.size() + 3);
}

// The quoted names of a list field of a JSON line.
inline std::vector<std::string> ListField(const std::string& json, const std::string& name) {
  std::vector<std::string> names;
  const std::size_t start = json.find("\"" + name + "\":[");
  if (start == std::string::npos) return names;
  const std::size_t from = start + name.size() + 4;
  std::istringstream items(json.substr(from, json.find(']', from) - from));
  std::string item;
  while (std::getline(items, item, ',')) names.push_back(item.substr(1, item.size() - 2));
  return names;
}

using Chain = std::vector<std::string>;

inline std::string ChainText(const Chain& chain) {
  std::string text;
  for (const std::string& name : chain) text += (text.empty() ? "" : ",") + name;
  return text;
}

// What the player reads of the game.
struct Seen {
  Chain waiting;  // routines waiting on the keyboard, outermost first
  int area = 0, viewY = 0, viewX = 0, monsterHp = 0;
  int hp = 0, maxHp = 0, level = 0, gold = 0, hasKey = 0, snakeSlain = 0;
  bool ended = false;

  std::string Last() const { return waiting.empty() ? std::string() : waiting.back(); }
  bool Inside(const std::string& routine) const {
    for (const std::string& name : waiting) {
      if (name == routine) return true;
    }
    return false;
  }
};

inline Seen ReadSeen(const std::string& line) {
  Seen s;
  s.waiting = ListField(line, "waiting");
  s.area = StateField(line, "AreaId");
  s.viewY = StateField(line, "ViewY");
  s.viewX = StateField(line, "ViewX");
  s.monsterHp = StateField(line, "MonsterHp");
  s.hp = StateField(line, "Hp");
  s.maxHp = StateField(line, "MaxHp");
  s.level = StateField(line, "Level");
  s.gold = StateField(line, "Gold");
  s.hasKey = StateField(line, "HasKey");
  s.snakeSlain = StateField(line, "SnakeSlain");
  s.ended = line.find("\"ended\":true") != std::string::npos;
  return s;
}

// The clock of a recording's first line ("# clock 08:35:09.571"); empty when
// it has none (the replay tool then starts at its own time).
inline std::string StartClock(const std::string& recording) {
  const std::string prefix = "# clock ";
  return recording.starts_with(prefix) ? recording.substr(prefix.size(), recording.find('\n') - prefix.size())
                                       : std::string();
}

// `marrowdeep-replay -` on a pipe: it reads lines as they arrive.
class ReplayTwin {
 public:
  // `shots`: the folder its `shot` lines write into; none when empty.
  ReplayTwin(const std::string& tool, const std::string& dataFolder, const std::string& clock,
             const std::string& shots = "") {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      std::vector<std::string> args = {tool, "--data", dataFolder};
      if (!clock.empty()) args.insert(args.end(), {"--clock", clock});
      if (!shots.empty()) args.insert(args.end(), {"--shots", shots});
      args.push_back("-");
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toTwin_ = fdopen(in[1], "w");
    fromTwin_ = fdopen(out[0], "r");
  }
  ~ReplayTwin() {
    std::fclose(toTwin_);
    std::fclose(fromTwin_);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ReplayTwin(const ReplayTwin&) = delete;
  ReplayTwin& operator=(const ReplayTwin&) = delete;

  // Sends lines and reads the one line they print (empty when the twin
  // ended: a check of the recording failed, or the program ended).
  std::string Ask(const std::string& lines) {
    std::fputs(lines.c_str(), toTwin_);
    std::fflush(toTwin_);
    std::string line;
    for (int c; (c = std::fgetc(fromTwin_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
  }

  // The recording lines fed so far.
  std::string fed;

 private:
  pid_t pid_ = -1;
  std::FILE* toTwin_ = nullptr;
  std::FILE* fromTwin_ = nullptr;
};

// A twin kept up with a recording that grows: fed the new lines, or, when the
// recording changed before its end (keys read with no empty poll between
// them join the last line; a resume adds its comment), all of it again in a
// new twin.
class RecordingTwin {
 public:
  RecordingTwin(std::string tool, std::string dataFolder, std::string shots = "")
      : tool_(std::move(tool)), dataFolder_(std::move(dataFolder)), shots_(std::move(shots)) {
    // A twin that ended early closes its pipe: that is a failure to report,
    // not a signal to die of.
    signal(SIGPIPE, SIG_IGN);
  }

  // The state line where the recording `text` (whole lines) leaves the game.
  std::string Follow(const std::string& text) {
    if (!twin_ || !text.starts_with(twin_->fed)) {
      twin_ = std::make_unique<ReplayTwin>(tool_, dataFolder_, StartClock(text), shots_);
      ++starts_;
    }
    const std::string line = twin_->Ask(text.substr(twin_->fed.size()) + "state\n");
    twin_->fed = text;
    return line;
  }
  // Asks the twin where it stands (`route ...`, `wait ...\nstate`, `shot ...\nstate`).
  std::string Ask(const std::string& lines) { return twin_ ? twin_->Ask(lines) : std::string(); }
  // How many twins it took.
  int starts() const { return starts_; }

 private:
  std::string tool_, dataFolder_, shots_;
  std::unique_ptr<ReplayTwin> twin_;
  int starts_ = 0;
};

// The recording's whole lines (a last line still being written is left out)
// and how many keys they hold.
struct RecordingSoFar {
  std::string text;
  int keys = 0;
};

inline RecordingSoFar WholeLines(const std::string& all) {
  RecordingSoFar r;
  r.text = all.substr(0, all.rfind('\n') + 1);
  r.keys = static_cast<int>(KeyNamesIn(r.text).size());
  return r;
}
