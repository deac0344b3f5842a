// One JSON line describing the running game, for scripts and tests.
#pragma once

#include <optional>
#include <string>

struct Game;

// `exitCode` is set once the program has ended.
std::string StateLine(const Game& g, bool ended, std::optional<int> exitCode);
