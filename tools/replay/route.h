// Finds the arrow keys that walk the hero to a map cell, for scripts that
// would otherwise spell out every step.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Game;

// The shortest walk over passable cells from the hero's cell to (column, row),
// as key texts. A walk never passes through a
// cell that leads to another area, and crosses a notice or the locked door
// only where no other way exists. Empty when the hero already stands there;
// nothing when the cell cannot be reached.
std::optional<std::vector<std::string>> RouteTo(const Game& g, int column, int row);
