// What every shipped program does around the game, written once: where its
// files are, the game made on the program's backend, the run from start-up
// to its end, and the text the program leaves behind.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/closing_text.h"
#include "platform/fatal.h"

class Backend;

// "PROGRAM: MESSAGE" on standard error.
void ReportProblem(std::string_view program, std::string_view message);

// An environment variable's value; nothing when it is unset or empty.
std::optional<std::string> EnvironmentVariable(const char* name);

// Where the game's files are: `given` (a --data option) made absolute, else
// the folder the program finds beside itself or installed. Nothing, with
// `error` set to the line to report, when that is no folder, or when a folder
// named by `given` holds none of the game's files: a wrong folder then stops
// the program as a wrong option does. A folder found by itself is taken as
// it is, and the game reports what it lacks on its screen.
std::optional<std::filesystem::path> GameDataFolder(const std::optional<std::filesystem::path>& given,
                                                    std::string& error);

// The game on `backend`, reading its files in `dataFolder`. Its state is
// large: it lives on the heap, not on main's stack.
std::unique_ptr<Game> MakeGame(Backend& backend, const std::filesystem::path& dataFolder);

// Runs the program from start-up to its end (EndProgram, FatalError, or the
// backend's own end) and tells how it ended.
ProgramEnd RunToEnd(Game& game);

// What the program left on the screen, on standard output: the old program
// left its last text screen in the terminal. In UTF-8, or each character as
// `codes` writes it.
void PrintClosingText(const Game& game);
void PrintClosingText(const Game& game, const CodeBytes& codes);
