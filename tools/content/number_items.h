// Reading the number files the game reads (map files, font.dat, the overworld
// stream) the way its text reader takes them: items separated by commas,
// blanks or line ends. Strict: an empty item, which the game would read as
// some number nobody wrote, is a fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct NumberItems {
  std::vector<int> numbers;   // all items in order
  std::vector<int> perLine;   // how many items each text line holds
  bool crlfLineEnds = true;   // every line ends in CR LF
};

bool ReadNumberItems(std::string_view text, NumberItems& out, std::string& error);
