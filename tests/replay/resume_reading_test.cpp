// What of a kept recording a resume takes, and what it refuses.
#include "session/resume_reading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "session/session_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// Writes a short recording through the session recorder, then hands the text, whole or damaged, to
// the resume reader. The reader also gets a version and a data string, which must match those in
// the recording. Text cut off at the end still resumes with the polls before the cut, while an
// altered line or a mismatched version or data refuses the whole recording.
constexpr const char* kData = "00112233445566aa";

// A recording of three keys, the last two read together, written by the
// recorder as a session writes it.
std::string MadeRecording(const std::filesystem::path& file) {
  HeadlessBackend backend;
  auto g = std::make_unique<Game>(backend);
  std::string error;
  auto recorder = SessionRecorder::Create(file, error);
  EXPECT_NE(recorder, nullptr) << error;
  recorder->Start(0, "a terminal", kData);
  recorder->IdleEnded(500'000);
  recorder->KeyRead(" ", 500'000);
  recorder->IdleBegan(*g);
  // These microseconds appear in the text as "at 1.250000", which the edited clock case below
  // searches for.
  recorder->IdleEnded(1'250'000);
  recorder->KeyRead("a", 1'250'000);
  recorder->KeyRead("b", 1'250'000);
  // The recorder is destroyed before its file is read back. No IdleBegan follows the last two
  // keys, yet the test expects their poll to be checked too.
  recorder.reset();
  return ReadWholeFile(file);
}

TEST(ResumeReading, TakesEveryCheckedPollAndRefusesWhatIsNotThisGame) {
  TempFolder folder;
  const std::string whole = MadeRecording(folder.path() / "s.script");
  // Taken from the recording itself, 10 being the length of "# version ", so a new version number
  // needs no change here.
  const std::string version = whole.substr(whole.find("# version ") + 10, whole.find('\n', whole.find("# version ")) -
                                                                             whole.find("# version ") - 10);
  std::string refusal;
  const std::optional<ResumeReading> read = ReadForResume(whole, version, kData, refusal);
  ASSERT_TRUE(read) << refusal;
  ASSERT_EQ(read->polls.size(), 2u);
  EXPECT_EQ(read->polls[1].clockMicros, 1'250'000);
  EXPECT_EQ(read->polls[1].keyTexts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read->checkedText, whole);

  // Changes the first match only; `from` must occur in the text, or replace throws
  // std::out_of_range.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    std::size_t polls;  // what resumes; 0: refused
    const char* refusal;
    // What the program reading it is; empty: the one that wrote it.
    std::string readerVersion = "";
    std::string readerData = "";
  };
  // The edited clock belongs to the second poll, yet nothing resumes, whereas cutting that poll's
  // check leaves the first one usable.
  const Case cases[] = {
      {"a last line cut off", whole.substr(0, whole.size() - 5), 1, ""},
      {"a last check cut off whole", whole.substr(0, whole.rfind("# check")), 1, ""},
      {"another version", whole, 0, "another version", "0.9"},
      {"other data", whole, 0, "other data", "", "ffffffffffffffff"},
      {"an edited header", replaced("# version " + version, "# version 0.9"), 0, "a check fails"},
      {"an edited key", replaced("keys space", "keys enter"), 0, "a check fails"},
      {"an edited clock", replaced("at 1.250000", "at 1.350000"), 0, "a check fails"},
      {"a removed line", replaced("at 0.500000\n", ""), 0, "a check fails"},
      {"no clock first", "x\n" + whole, 0, "a check fails"},
  };
  for (const Case& c : cases) {
    // Keeps an earlier case's message from satisfying this one.
    refusal.clear();
    const std::optional<ResumeReading> got =
        ReadForResume(c.text, c.readerVersion.empty() ? version : c.readerVersion,
                      c.readerData.empty() ? std::string(kData) : c.readerData, refusal);
    if (c.polls == 0) {
      EXPECT_FALSE(got) << c.what;
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    } else {
      ASSERT_TRUE(got) << c.what << ": " << refusal;
      EXPECT_EQ(got->polls.size(), c.polls) << c.what;
      // What was accepted must be an unchanged beginning of the input.
      EXPECT_TRUE(c.text.starts_with(got->checkedText)) << c.what;
    }
  }
}

}  // namespace
