/*
 * Draws four nested outlines, one pixel apart, and starts the fill two pixels inside the
 * innermost.
 */
#include "screens/window.h"

#include "platform/screen.h"

void DrawWindow(Machine& m, int x1, int y1, int x2, int y2) {
  DrawBox(m, x1, y1, x2, y2, 8);
  DrawBox(m, x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7);
  DrawBox(m, x1 + 2, y1 + 2, x2 - 2, y2 - 2, 8);
  DrawBox(m, x1 + 3, y1 + 3, x2 - 3, y2 - 3, 0);
  FloodFill(m, x1 + 5, y1 + 5, 0, 0);
}
