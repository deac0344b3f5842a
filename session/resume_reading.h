// Reading a kept recording back for a resume: what of it is whole and
// checked, whether it is of this program and these data, and the polls it
// holds.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/live_backend.h"
#include "session/recording_lines.h"

struct ResumeReading {
  std::deque<RecordedPoll> polls;
  long long startOfDayMillis = 0;
  // The text up to and with the last check, and that check: the session as
  // it resumes, which the recording goes on from.
  std::string checkedText;
  std::uint64_t lastCheck = 0;
};

// The recording `text` read for a resume by the program of `version` on the
// data of `dataFingerprint`. What follows its last check (a line a crash cut
// off) is left out. Nothing, with `refusal` set to say why, when a check
// fails, the header names another version or other data, or a checked line
// is none a recording holds.
std::optional<ResumeReading> ReadForResume(std::string_view text, std::string_view version,
                                           std::string_view dataFingerprint, std::string& refusal);
