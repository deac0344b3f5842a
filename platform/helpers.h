// The wait and number-text helpers every dialogue, shop, battle and status
// screen shares.
#pragma once

#include <string>

struct Machine;

// Returns after one key press; the key is consumed.
void WaitKey(Machine& m);

// Returns after n seconds of clock time, measured as elapsed time so that a
// wait across midnight ends too. Keys are neither read nor discarded.
void WaitSeconds(Machine& m, int n);

// Decimal digits of n with a leading minus when negative, no blanks.
std::string IntToText(int n);
