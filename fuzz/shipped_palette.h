// The palette the shipped content is drawn in, read from its sources (built
// into the harness), so that image sources can name its colours.
#pragma once

#include "tools/content/palette_source.h"

Palette ShippedPalette();
