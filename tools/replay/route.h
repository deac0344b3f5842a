// Finds the arrow keys that walk the hero to a map cell, for scripts that
// would otherwise spell out every step.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Game;

// The shortest walk over passable cells from the hero's cell (ViewX + 10,
// ViewY + 6) to (column, row), as key texts. The step triggers of the current
// area other than the goal are avoided where any other way exists, so that a
// walk does not leave the area or show a notice on the way. Empty when the
// hero already stands there; nothing when the cell cannot be reached.
std::optional<std::vector<std::string>> RouteTo(const Game& g, int column, int row);
