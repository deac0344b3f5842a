// What all area scripts share: the talk key, the rumour-teller, and the
// actions the area records are made of.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "areas/area_record.h"
#include "screens/message_box.h"

struct Game;

// The text that a talk trigger compares the turn's key with: the space bar.
inline constexpr std::string_view kTalkKey = " ";

// Trigger actions: a message box that stays until the next key's redraw; one
// that waits for a key; a routine of the area's own.
TriggerAction ShowBox(std::vector<BoxLine> lines);
TriggerAction ShowBoxAndWait(std::vector<BoxLine> lines);
TriggerAction Do(void (*routine)(Game&));

// One of two rumours, chosen at random, and a key wait.
void TellRumour(Game& g);
