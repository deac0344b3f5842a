// Works out the play view's bank slots from the image names and the tile table.
#pragma once

#include "game/view_slots.h"

ViewSlots MakeViewSlots();
