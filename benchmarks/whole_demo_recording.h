// The whole demo (tests/e2e/whole_demo.script) played headless and heard by
// a session recorder as a live backend's hooks would tell it: the recording
// of a session as long as the whole demo, for the benchmarks of what reads
// recordings back.
#pragma once

#include <filesystem>
#include <string>

std::string ReadFile(const std::filesystem::path& file);

// The whole demo played headless on `data`, recorded into `file` when one is
// named, its header naming `dataFingerprint`; false when the script failed.
bool PlayWholeDemo(const std::filesystem::path& data, const std::filesystem::path* file,
                   const std::string& dataFingerprint);
