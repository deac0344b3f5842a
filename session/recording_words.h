// The words a recording is written in, as the recorder writes them and the
// replay tool reads them: the names of keys and the clock's two notations.
#pragma once

#include <cstdint>
#include <string>

// The key text for a key name of a script ("up", "enter", "Y", "code:9",
// "scan:59").
bool KeyTextForName(const std::string& name, std::string& text);

// The script's name for a key text, as `key` and `keys` read it: "up",
// "enter", "Y", "code:9", "scan:59". Empty for a text the keyboard never
// makes.
std::string KeyNameForText(const std::string& text);

// "HH:MM:SS.hh", "HH:MM:SS.mmm" or "HH:MM:SS" to milliseconds after midnight.
bool ParseClock(const std::string& text, long long& millis);

// "HH:MM:SS.mmm" of a time of day in milliseconds after midnight.
std::string TimeOfDayText(long long millis);

// "SECONDS" with up to six decimals ("12", "3.014285") to microseconds.
bool ParseSeconds(const std::string& text, std::int64_t& micros);

// "SECONDS" of a clock in microseconds: "12.000500".
std::string ClockText(std::int64_t micros);
