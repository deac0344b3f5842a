// The lines a recording's keys are told in, written by the recorder and read
// by the replay tool (and whatever else plays a recording back):
//   # clock HH:MM:SS.mmm   the time of day the session started at (first line)
//   # version V            the program that played it, and the fingerprint of
//   # data HEX             its data folder (session/data_fingerprint.h), which
//                          a resume must match
//   at SECONDS             the empty poll before the next keys ended then
//   keys NAME...           the keys read from that poll on, with no empty
//                          poll between them
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kClockHeader = "# clock ";
inline constexpr std::string_view kVersionHeader = "# version ";
inline constexpr std::string_view kDataHeader = "# data ";
inline constexpr std::string_view kAtCommand = "at";
inline constexpr std::string_view kKeysCommand = "keys";

// "# clock HH:MM:SS.mmm" for a start time in milliseconds after midnight.
std::string ClockHeaderLine(long long startOfDayMillis);
// "at SECONDS" for a clock in microseconds after the start.
std::string AtLine(std::int64_t clockMicros);
// "keys NAME..." for key names (KeyNameForText).
std::string KeysLine(const std::vector<std::string>& names);

// The start time a script names on its first line ("# clock 09:30:00.00"),
// as milliseconds after midnight; noon when it names none.
long long ScriptStartOfDay(const std::string& script);

// What follows `at`: its first word as SECONDS (anything after it is not
// read). False when that is no such number.
bool ReadAtWords(const std::string& words, std::int64_t& clockMicros);

// What follows `keys`: the key text of every key name. False, with `error`
// set, when a word names no key or there is no word.
bool ReadKeysWords(const std::string& words, std::vector<std::string>& keyTexts, std::string& error);
