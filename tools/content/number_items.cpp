/*
 * Splits text into 16-bit numbers, counting them per line and noting the kind of line ends.
 * Reading stops at the first fault, and `out` then holds what was read before it.
 */
#include "tools/content/number_items.h"

#include "tools/content/source_text.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

bool ReadNumberItems(std::string_view text, NumberItems& out, std::string& error) {
  out = NumberItems{};
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    } else if (!lastLine) {
      out.crlfLineEnds = false;
    }
    // Clears the flag even if that text ends in a CR, because the LF is absent.
    if (lastLine) out.crlfLineEnds = false;  // text after the last line end
    int count = 0;
    std::size_t i = 0;
    while (true) {
      // One item: blanks, the number, blanks, then a comma or the line end.
      while (i < line.size() && IsBlank(line[i])) ++i;
      const std::size_t first = i;
      while (i < line.size() && line[i] != ',' && !IsBlank(line[i])) ++i;
      const std::string_view item = line.substr(first, i - first);
      while (i < line.size() && IsBlank(line[i])) ++i;
      int value = 0;
      // Reached by a blank line and by a comma at the line's end: after "1,2," the loop runs once
      // more and finds nothing.
      if (item.empty()) {
        error = "line " + std::to_string(lineNumber) + ": empty item";
        return false;
      }
      if (!ParseInteger(item, value) || value < -32768 || value > 32767) {
        error = "line " + std::to_string(lineNumber) + ": '" + std::string(item) + "' is not a 16-bit number";
        return false;
      }
      out.numbers.push_back(value);
      ++count;
      // Blanks behind the item are already skipped, so "1 2 " ends here with two items and no
      // empty third.
      if (i >= line.size()) break;
      if (line[i] == ',') ++i;  // a comma ends the item; blanks alone separate too
    }
    out.perLine.push_back(count);
    // On a last line without LF this passes the text's size and ends the loop; a closing LF makes
    // it equal to the size, so no empty extra line is read.
    start = end + 1;
  }
  return true;
}
