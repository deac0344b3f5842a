/*
 * Carries a game from its data folder to its closing text. The folder from GameDataFolder goes to
 * MakeGame, RunToEnd plays that game and turns the thrown end into a value, and PrintClosingText
 * then reads the screen the same Game still holds.
 */
#include "programs/run_session.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "game/data_folder.h"
#include "platform/host_paths.h"
#include "platform/closing_text.h"
#include "shell/program.h"

void ReportProblem(std::string_view program, std::string_view message) {
  // A string_view need not end in a zero byte, so each length is passed along with its pointer.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(message.size()), message.data());
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::filesystem::path> GameDataFolder(const std::optional<std::filesystem::path>& given,
                                                    std::string& error) {
  std::optional<std::filesystem::path> data = ChooseGameDataFolder(given, error);
  if (data && given) {
    // Only a folder named by the player is checked here, so the message can blame --data.
    if (const std::optional<std::string> problem = DataFolderProblem(*data)) {
      error = "--data: " + *problem;
      return std::nullopt;
    }
  }
  return data;
}

std::unique_ptr<Game> MakeGame(Backend& backend, const std::filesystem::path& dataFolder) {
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = dataFolder;
  return game;
}

ProgramEnd RunToEnd(Game& game) {
  try {
    // The end arrives as a thrown ProgramEnd from however deep in the game; other exceptions pass
    // through to the caller.
    RunProgram(game);
  } catch (const ProgramEnd& end) {
    return end;
  }
}

void PrintClosingText(const Game& game) { PrintClosingText(game, Utf8CodeBytes()); }

void PrintClosingText(const Game& game, const CodeBytes& codes) {
  const std::string text = ScreenText(game.screen, codes);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
