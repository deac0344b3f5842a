// One JSON line describing the running game, for the replay tool, the checks
// a recording ends with, and tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Game;

// (name, JSON value) pairs in the order of the state line. Besides the line's
// own fields it holds "PlayerState.Gold" and the like for each field of the
// hero's record, so that a script can check one of them.
using StateFields = std::vector<std::pair<std::string, std::string>>;
StateFields StateLineFields(const Game& g, bool ended, std::optional<int> exitCode);

// A JSON object of the fields, in their order.
std::string JoinObject(const StateFields& fields);

// `exitCode` is set once the program has ended.
std::string StateLine(const Game& g, bool ended, std::optional<int> exitCode);
