// How a gamepad's held direction repeats. The defaults are those most
// desktops set for a held key (GNOME's and Windows' own): the first repeat
// half a second after the press, then thirty a second.
#pragma once

inline constexpr int kPadRepeatDelayMinMillis = 100;
inline constexpr int kPadRepeatDelayMaxMillis = 2000;
inline constexpr int kPadRepeatRateMin = 1;
inline constexpr int kPadRepeatRateMax = 60;

struct PadRepeatTiming {
  int delayMillis = 500;
  int ratePerSecond = 30;
  bool operator==(const PadRepeatTiming&) const = default;
};
