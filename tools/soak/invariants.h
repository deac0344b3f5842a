// What must hold at every idle point of the program, whatever keys a player
// presses: the hero's record within its bounds, the area one of the game's,
// the hero on open ground inside the map, and a routine waiting on the
// keyboard.
#pragma once

#include <string>

struct Game;

struct BrokenCheck {
  std::string check;   // which rule, e.g. "Gold >= 0"
  std::string detail;  // what was there instead, e.g. "Gold is -5"
};

// The first rule that does not hold at this idle point, if any (check empty
// when all hold).
BrokenCheck CheckInvariants(const Game& g);

// The idle point is the turn loop's own, between two turns.
bool AtTurnLoop(const Game& g);
