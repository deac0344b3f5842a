// The wall clock's time of day, for backends that run on the host's clock.
#pragma once

#include <chrono>
#include <cstdint>

// Milliseconds since local midnight at `when`, in the host's time zone.
std::int64_t MillisSinceLocalMidnight(std::chrono::system_clock::time_point when);
