// One script per area, run by the turn loop once per turn while its area is
// the current one, before the turn's key is acted on.
#pragma once

struct Game;

void Area1Script(Game& g);   // the first town
void Area2Script(Game& g);   // the overworld
void Area3Script(Game& g);   // the second town
void Area4Script(Game& g);   // the gold caves while the Giant Snake lives
void Area5Script(Game& g);   // the gold caves after the snake
void Area6Script(Game& g);   // the woods
void Area7Script(Game& g);   // the town below the castle
void Area8Script(Game& g);   // the castle's main map
void Area9Script(Game& g);   // the inner castle
void Area12Script(Game& g);  // the dwarf city and the graveyard
