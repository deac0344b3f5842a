// The helpers every dialogue, shop, battle and status screen shares.
#pragma once

#include <string>

struct Machine;

// The bevelled black message box: outlines in colours 8, 7, 8 and 0, then a
// flood fill of colour 0 from inside. Black pixels already under the box stop
// the fill, so whatever they cut off keeps showing.
void DrawWindow(Machine& m, int x1, int y1, int x2, int y2);

// Returns after one key press; the key is consumed.
void WaitKey(Machine& m);

// Returns after n seconds of clock time, measured as elapsed time so that a
// wait across midnight ends too. Keys are neither read nor discarded.
void WaitSeconds(Machine& m, int n);

// Decimal digits of n with a leading minus when negative, no blanks.
std::string IntToText(int n);
