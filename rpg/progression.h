// The hero's new-game values and the level table.
#pragma once

struct Game;

// The hero's levels are 1 to kLastLevel; the level table holds the experience
// and the gains for leaving each level below the last.
inline constexpr int kLastLevel = 7;

// The new-game values of the hero's record and the world's start values.
void InitVars(Game& g);
// Recomputes ForNextLevel; at the last level holds Exp at 1.
void RefreshForNextLevel(Game& g);
// Sets NextLevelExp for the current level and grants at most one level,
// showing the level-up box when it does.
void LevelUpCheck(Game& g);
