// The old program's numbers are signed 16-bit integers that wrap round on
// overflow: 32767 + 1 is -32768. Arithmetic that means to wrap goes through
// here, so it says so.
#pragma once

#include <cstdint>

constexpr std::int16_t Add16(std::int16_t a, int b) { return static_cast<std::int16_t>(a + b); }
