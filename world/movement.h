// The hero's steps. He always stands on view cell (kHeroColumnOffset,
// kHeroRowOffset); a step moves the view origin under him. Each routine turns him and advances the walking
// frame whether or not the step succeeds.
#pragma once

struct Game;

void MoveUp(Game& g);
void MoveDown(Game& g);
void MoveLeft(Game& g);
void MoveRight(Game& g);
void ToggleStepFrame(Game& g);
