// The look of this game's windows.
#pragma once

struct Machine;

// The bevelled black window: outlines in colours 8, 7, 8 and 0, then a flood
// fill of colour 0 from inside. Black pixels already under the window stop
// the fill, so whatever they cut off keeps showing.
void DrawWindow(Machine& m, int x1, int y1, int x2, int y2);
