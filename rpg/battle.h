// Random encounters, the battle window, and death.
#pragma once

struct Game;

// Reseeds the generator from the clock after every arrow key; in the gold
// caves (area 4) one key press in 35 starts a battle with monster 1 or 2.
void EncounterCheck(Game& g);

// A battle against monster 1..4. Returns after a flight or a victory; the
// victory over monster 4 ends the demo and the program.
void RunBattle(Game& g, int monster);

// Thrown once the title menu has begun a new game after the hero's death: the
// battle that was running is left at once and the turn loop goes on with the
// new game.
struct NewGameAfterDeath {};
