// A short story that a test plays through a live program, as a player would,
// choosing every key from what the game does at that moment (its twin's state
// line): a new game as Aria, down to the gold caves, the key from the trapped
// worker, two random battles beside the locked door, then on to the Giant
// Snake, who is far too strong for her (the monsters met on the way may kill
// her first), her death, and the new game after it. Keys are named as
// recordings name them ("space", "left", "1", "A").
#pragma once

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/view_position.h"
#include "tests/support/replay_twin.h"

struct CaveCell {
  int column, row;
};

// The first step of the way to a cell (nothing when the hero stands there).
using CaveRouter = std::function<std::string(CaveCell)>;

// The first step of a `route` answer of the twin ({"route":["down",...]}).
inline std::string FirstStep(const std::string& answer) {
  if (answer == R"({"route":null})" || answer.find("\"route\"") == std::string::npos) {
    ADD_FAILURE() << "no way: " << answer;
    return "";
  }
  const std::vector<std::string> route = ListField(answer, "route");
  return route.empty() ? std::string() : route.front();
}

class CavePlayer {
 public:
  static constexpr std::string_view kName = "Aria";
  // Random battles met before the snake is sought.
  static constexpr int kBattlesBeforeTheSnake = 2;

  // Takes in a state of the game, before a leg's end is looked for in it.
  void See(const Seen& s) {
    if (s.Last() != "InputLine") typed_ = 0;
    const bool inBattle = s.Inside("RunBattle") && !s.Inside("DeathSequence");
    if (inBattle && !inBattle_) ++battles_;
    inBattle_ = inBattle;
    if (s.Inside("DeathSequence")) died_ = true;
  }

  // The key for the state last seen.
  std::string NextKey(const Seen& s, const CaveRouter& stepTo) {
    const std::string last = s.Last();
    if (s.waiting == Chain{"StartupSequence", "TitleScreen", "WaitKey"}) return "space";
    if (last == "TitleScreen") return "enter";  // New Game is lit
    if (last == "InputLine") return typed_ < kName.size() ? std::string(1, kName[typed_++]) : "enter";
    if (last == "RunBattle") return "1";  // she fights whatever comes
    if (last == "GameLoop") return MapKey(s, stepTo);
    return "space";  // a message box, the key after a blow, the death screen
  }

  int battles() const { return battles_; }
  bool died() const { return died_; }

 private:
  std::string MapKey(const Seen& s, const CaveRouter& stepTo) {
    const MapCellPos hero = YX(s.viewY, s.viewX).HeroCell();
    auto at = [&](CaveCell c) { return hero.column == c.column && hero.row == c.row; };
    switch (s.area) {
      case 1: return stepTo({13, 30});  // Kakariko's south gate
      case 2: return stepTo({33, 5});   // over the river gap to the caves
      case 4:
        if (s.hasKey == 0) return at({23, 3}) ? "space" : stepTo({23, 3});  // the trapped worker
        // Beside the door, a wall on the left: a blocked step may bring a monster.
        if (battles_ < kBattlesBeforeTheSnake) return at({36, 12}) ? "left" : stepTo({36, 12});
        return at({43, 10}) ? "right" : stepTo({43, 10});  // into the snake's lair
      default: ADD_FAILURE() << "the story does not pass area " << s.area; return "";
    }
  }

  std::size_t typed_ = 0;
  bool inBattle_ = false;
  int battles_ = 0;
  bool died_ = false;
};

// Where a leg of the story ends, to leave the program there.
struct CaveLeg {
  const char* where;
  std::function<bool(const Seen&, const CavePlayer&)> reached;
  // The program is left as soon as the leg's last key is read: the death
  // curtain is still falling then.
  bool whileTheCurtainFalls = false;
};

// The legs, in the order of the story: each is played on from where the one
// before was left and resumed.
inline std::vector<CaveLeg> CaveLegs() {
  return {
      {"inside a battle, at its menu, after a battle played past",
       [](const Seen& s, const CavePlayer& p) {
         return p.battles() >= CavePlayer::kBattlesBeforeTheSnake && s.Last() == "RunBattle";
       }},
      {"inside a battle, at the key after a blow",
       [](const Seen& s, const CavePlayer&) { return s.Last() == "ReadKeyChar"; }},
      {"while the death curtain falls", [](const Seen& s, const CavePlayer&) { return s.Inside("DeathSequence"); },
       true},
      {"at the death screen", [](const Seen& s, const CavePlayer&) { return s.Last() == "DeathSequence"; }},
      {"in the new game after the death",
       [](const Seen& s, const CavePlayer& p) { return p.died() && s.waiting == Chain{"GameLoop"}; }},
  };
}

// A key of the story as tmux's send-keys takes it.
inline std::string TmuxKey(const std::string& key) {
  if (key == "space") return "Space";
  if (key == "enter") return "Enter";
  if (key.size() == 1) return "-l " + key;
  std::string name = key;
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;  // Up, Down, Left, Right
}
