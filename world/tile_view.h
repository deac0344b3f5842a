// The play view: kViewColumns x kViewRows cells, tiles of kTilePixels square,
// from WorldMap at the view origin, and the hero's masked sprite over the cell
// he stands on (game/view_position.h).
#pragma once

struct Game;

// Draws one tile number at view column 0..kViewColumns-1, row 0..kViewRows-1.
void DrawTile(Game& g, int column, int row, int tile);
// The hero at (kHeroColumnOffset * kTilePixels, PlayerSpriteY) by Facing and
// StepFrame: mask, then sprite.
void DrawPlayer(Game& g);
// The whole view (columns outer, rows inner), then the hero. The screen is not
// cleared first: a tile that draws nothing leaves what was there.
void RedrawScene(Game& g);
// The view origin (ViewY, then ViewX) printed as text over the view's
// top-left corner, in print zones, in the current text colour.
void PrintViewOrigin(Game& g);
