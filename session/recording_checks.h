// The checks that keep a recording honest: after each line or run of lines
// the recorder writes, a comment line `# check HEX` whose HEX is a 64-bit
// FNV-1a hash of the check before it and the lines since. The checks form a
// chain, so a line edited, removed or moved anywhere before the last check
// breaks the chain there; what follows the last check is what a crash may
// have cut off, and is not part of the session. The replay tool reads the
// check lines as the comments they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kCheckPrefix = "# check ";
// The chain's value before the first check.
inline constexpr std::uint64_t kFirstCheck = 0xcbf29ce484222325ULL;

// The check that follows `lines` (whole lines, each ending in a newline)
// after the check `previous`.
std::uint64_t NextCheck(std::uint64_t previous, std::string_view lines);
// "# check HEX\n".
std::string CheckLine(std::uint64_t check);
// The check a `# check HEX` line holds (without its newline); false when the
// line is no check line.
bool ReadCheckLine(std::string_view line, std::uint64_t& check);
