/*
 * Turns an instant into the host's local time of day, taking whole seconds and milliseconds
 * separately.
 */
#include "platform/local_clock.h"

#include <ctime>

std::int64_t MillisSinceLocalMidnight(std::chrono::system_clock::time_point when) {
  // Rounding down, even before 1970, keeps the remainder within 0 to 999.
  const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(when);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(wholeSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  return (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1000LL +
         std::chrono::duration_cast<std::chrono::milliseconds>(when - wholeSeconds).count();
}
