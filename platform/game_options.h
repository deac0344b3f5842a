// The options both games, the window's and the terminal's, take alike: the
// data folder, the recording and a fresh start. A game's command line has
// the members `dataFolder`, `recordFile` and `freshStart` these fill.
#pragma once

#include <string_view>

#include "platform/command_line.h"

template <typename Line>
constexpr CommandOption<Line> GameDataOption() {
  return {.name = "--data",
          .valueName = "DIR",
          .values = "a folder",
          .help = "read the game's files from DIR instead of the data folder the program finds itself (refused when "
                  "DIR holds none of them)",
          .take = [](Line& line, std::string_view v) { return TakePath(line.dataFolder, v); }};
}

template <typename Line>
constexpr CommandOption<Line> GameRecordOption() {
  return {.name = "--record",
          .valueName = "FILE",
          .values = "a file name",
          .help =
              "write the session, as it is played, to FILE as a script that marrowdeep-replay plays again "
              "exactly (it holds the hero's name; FILE must not exist yet)",
          .take = [](Line& line, std::string_view v) { return TakePath(line.recordFile, v); }};
}

template <typename Line>
constexpr CommandOption<Line> GameFreshStartOption() {
  return {.name = "--new",
          .help = "start a fresh game instead of resuming the session left off last time (that one is kept aside "
                  "in the state folder)",
          .take = [](Line& line, std::string_view) {
            line.freshStart = true;
            return true;
          }};
}
