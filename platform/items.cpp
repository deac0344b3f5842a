// The item scanner of text files and of the number table.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool ScanItem(std::span<const char> data, std::size_t& position, std::string& item, bool numeric) {
  std::size_t at = position;
  // Blanks and empty lines before an item are skipped.
  while (at < data.size() && (IsBlank(data[at]) || IsLineEnd(data[at]))) ++at;
  if (at >= data.size()) {
    position = at;
    return false;
  }
  item.clear();
  if (data[at] == '"') {
    ++at;
    while (at < data.size() && data[at] != '"') item += data[at++];
    if (at < data.size()) ++at;  // the closing quote
  } else {
    while (at < data.size() && data[at] != ',' && !IsLineEnd(data[at]) && !(numeric && IsBlank(data[at]))) {
      item += data[at++];
    }
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
  }
  // One separator after the item: a comma, or a line end (CR LF, or a lone LF).
  while (at < data.size() && IsBlank(data[at])) ++at;
  if (at < data.size()) {
    if (data[at] == ',') {
      ++at;
    } else if (data[at] == '\r') {
      ++at;
      if (at < data.size() && data[at] == '\n') ++at;
    } else if (data[at] == '\n') {
      ++at;
    }
  }
  position = at;
  return true;
}

// The item's leading number in the usual decimal forms (sign, digits, point,
// exponent); an item without one reads as 0, as the old VAL did.
bool ConvertNumberItem(std::string_view item, std::int16_t& value) {
  std::size_t at = 0;
  std::string text;
  if (at < item.size() && (item[at] == '+' || item[at] == '-')) text += item[at++];
  bool digits = false;
  while (at < item.size() && std::isdigit(static_cast<unsigned char>(item[at]))) text += item[at++], digits = true;
  if (at < item.size() && item[at] == '.') {
    text += item[at++];
    while (at < item.size() && std::isdigit(static_cast<unsigned char>(item[at]))) text += item[at++], digits = true;
  }
  // A string_view search, unlike strchr, does not match a NUL with the
  // letters' terminator.
  if (digits && at < item.size() && std::string_view("EeDd").find(item[at]) != std::string_view::npos) {
    std::size_t e = at + 1;
    std::string exponent = "e";
    if (e < item.size() && (item[e] == '+' || item[e] == '-')) exponent += item[e++];
    bool expDigits = false;
    while (e < item.size() && std::isdigit(static_cast<unsigned char>(item[e]))) exponent += item[e++], expDigits = true;
    if (expDigits) text += exponent;
  }
  const double number = digits ? std::strtod(text.c_str(), nullptr) : 0.0;
  // To the nearest integer, halves to the even neighbour.
  const double rounded = std::nearbyint(number);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return false;
  value = static_cast<std::int16_t>(rounded);
  return true;
}
