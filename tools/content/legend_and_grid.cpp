/*
 * Splits a size word at its first 'x', so "12x13" gives width 12 and height 13.
 */
#include "tools/content/legend_and_grid.h"

bool ParseSize(const std::string& word, int& width, int& height) {
  const auto x = word.find('x');
  if (x == std::string::npos) return false;
  return ParseInteger(std::string_view(word).substr(0, x), width) &&
         ParseInteger(std::string_view(word).substr(x + 1), height);
}
