// The two waits every dialogue, shop, battle and status screen shares: for a
// key, and for a number of seconds.
#pragma once

struct Machine;

// Returns after one key press; the key is consumed.
void WaitKey(Machine& m);

// Returns after n seconds of clock time, measured as elapsed time so that a
// wait across midnight ends too. Keys are neither read nor discarded.
void WaitSeconds(Machine& m, int n);
