/*
 * Chains 64-bit checks over a recording's lines and converts them to and from text. Each check
 * hashes the one before it, so a change in early lines carries into the later checks.
 */
#include "session/recording_checks.h"

#include <charconv>
#include <cstdio>

std::uint64_t NextCheck(std::uint64_t previous, std::string_view lines) {
  std::uint64_t hash = kFirstCheck;
  const auto take = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  };
  // Lowest byte first by shifting, so the result does not depend on the machine's byte order.
  for (int shift = 0; shift < 64; shift += 8) take(static_cast<unsigned char>(previous >> shift));
  for (const char c : lines) take(static_cast<unsigned char>(c));
  return hash;
}

std::string CheckLine(std::uint64_t check) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(check));
  return std::string(kCheckPrefix) + hex + "\n";
}

bool ReadCheckLine(std::string_view line, std::uint64_t& check) {
  if (!line.starts_with(kCheckPrefix)) return false;
  const std::string_view hex = line.substr(kCheckPrefix.size());
  // Exactly the 16 digits CheckLine writes, without its line end.
  if (hex.size() != 16) return false;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), check, 16);
  return error == std::errc() && end == hex.data() + hex.size();
}
