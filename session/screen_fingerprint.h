// What the screen shows, in 16 hexadecimal digits: a recording ends with the
// fingerprint of its last screen, and the replay tool's `expect screen`
// compares it.
#pragma once

#include <string>

struct ScreenState;

// A fingerprint of the screen's mode's picture and palette: the same exactly
// when the pictures are the same.
std::string ScreenFingerprint(const ScreenState& screen);
