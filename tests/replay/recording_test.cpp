// The pieces a recorded session is made of: the clock's notations, the key
// names, the recorder's lines, and the commands that play them back.
#include "session/recording_checks.h"
#include "session/session_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "session/recording_lines.h"
#include "session/recording_words.h"
#include "session/screen_fingerprint.h"
#include "testing/fixture_content.h"
#include "tests/support/temp_folder.h"
#include "tools/replay/expectations.h"
#include "tools/replay/replay_driver.h"

namespace {

TEST(RecordingNotation, ClockAndSecondsReadBackWhatIsWritten) {
  struct Clock {
    const char* text;
    long long millis;  // -1: refused
  };
  // One or two digits after the point count hundredths, so .5 is 5 hundredths or 50 ms and .99 is
  // 990 ms. Three digits are milliseconds, four are refused, and the seconds may not be left out.
  const Clock clocks[] = {
      {"12:00:00.00", 43'200'000}, {"09:30:00.5", 34'200'050}, {"23:59:59.99", 86'399'990},
      {"14:03:27.513", 50'607'513}, {"14:03:27.013", 50'607'013}, {"00:00:00", 0},
      {"12:00:00.1000", -1}, {"24:00:00.00", -1}, {"12:00", -1},
  };
  for (const Clock& c : clocks) {
    long long millis = -1;
    // The -1 in the table doubles as the expected answer: ParseClock must return true exactly when
    // the expected number is 0 or more.
    EXPECT_EQ(ParseClock(c.text, millis), c.millis >= 0) << c.text;
    if (c.millis >= 0) {
      EXPECT_EQ(millis, c.millis) << c.text;
    }
  }
  EXPECT_EQ(TimeOfDayText(50'607'013), "14:03:27.013");

  struct Seconds {
    const char* text;
    std::int64_t micros;  // -1: refused
  };
  // Up to six decimals are read, down to one microsecond. A point needs digits on both sides, and
  // a sign or a unit is refused.
  const Seconds seconds[] = {{"0", 0}, {"3.014285", 3'014'285}, {"12.5", 12'500'000}, {"86399.999999", 86'399'999'999},
                             {"1.", -1}, {".5", -1}, {"-1", -1}, {"1.0000001", -1}, {"2s", -1}};
  for (const Seconds& s : seconds) {
    std::int64_t micros = -1;
    EXPECT_EQ(ParseSeconds(s.text, micros), s.micros >= 0) << s.text;
    if (s.micros >= 0) {
      EXPECT_EQ(micros, s.micros) << s.text;
      std::int64_t back = -1;
      // The round trip compares numbers and not texts, so ClockText is free to write 12.5 with
      // more decimals.
      ASSERT_TRUE(ParseSeconds(ClockText(micros), back));
      EXPECT_EQ(back, micros);
    }
  }
}

// The 512 texts are every byte alone and every byte after a NUL. They are built with explicit
// lengths, because a C string would end at the NUL.
TEST(RecordingNotation, EveryKeyTextHasANameThatReadsBack) {
  std::vector<std::string> texts;
  for (int c = 0; c < 256; ++c) {
    texts.push_back(std::string(1, static_cast<char>(c)));
    texts.push_back(std::string{'\0', static_cast<char>(c)});
  }
  for (const std::string& text : texts) {
    const std::string name = KeyNameForText(text);
    ASSERT_FALSE(name.empty());
    // Names on a keys line are separated by spaces, so a space inside a name would read back as
    // two keys.
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
    std::string back;
    ASSERT_TRUE(KeyTextForName(name, back)) << name;
    EXPECT_EQ(back, text) << name;
  }
  EXPECT_EQ(KeyNameForText(kKeyUp), "up");
  EXPECT_EQ(KeyNameForText(" "), "space");
  // A text without a word of its own gets a number: a tab alone is code:9, while a NUL followed by
  // 59 is scan:59.
  EXPECT_EQ(KeyNameForText("\t"), "code:9");
  EXPECT_EQ(KeyNameForText(std::string{'\0', 59}), "scan:59");
  std::string unused;
  // The number must fit a byte and be digits alone, so 256, nothing, a minus sign and a trailing
  // letter are refused.
  for (const char* bad : {"code:256", "code:", "scan:-1", "code:1x"}) EXPECT_FALSE(KeyTextForName(bad, unused)) << bad;
}

TEST(RecordingNotation, TheLinesTheRecorderWritesReadBack) {
  EXPECT_EQ(ScriptStartOfDay(ClockHeaderLine(50'607'013) + "\n"), 50'607'013);
  const std::string at = AtLine(3'250'007);
  ASSERT_TRUE(at.starts_with("at "));
  std::int64_t micros = -1;
  // The readers take the words after the command, so the test cuts off "at " with 3 characters
  // here and "keys " with 5 below.
  ASSERT_TRUE(ReadAtWords(at.substr(3), micros));
  EXPECT_EQ(micros, 3'250'007);
  const std::string keys = KeysLine({"a", "up", "scan:59", "space"});
  ASSERT_TRUE(keys.starts_with("keys "));
  std::vector<std::string> texts;
  std::string error;
  ASSERT_TRUE(ReadKeysWords(keys.substr(5), texts, error)) << error;
  EXPECT_EQ(texts, (std::vector<std::string>{"a", kKeyUp, std::string{'\0', 59}, " "}));

  // What the replay tool reports of a line it cannot read.
  EXPECT_FALSE(ReadAtWords("", micros));
  EXPECT_FALSE(ReadAtWords("soon", micros));
  for (const auto& [words, why] : {std::pair{"", "keys needs at least one key name"},
                                   std::pair{"a nokey up", "unknown key name nokey"}}) {
    // One unknown name refuses the whole line, even between two good ones, and the error names
    // that word.
    EXPECT_FALSE(ReadKeysWords(words, texts, error)) << words;
    EXPECT_EQ(error, why);
  }
}

// A recorder writing into a scratch file, and a game to take the state from.
class SessionRecorderTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests can use recorder
  // without checking it for null.
  void SetUp() override {
    std::string error;
    recorder = SessionRecorder::Create(file, error);
    ASSERT_NE(recorder, nullptr) << error;
  }

  // The order of the members matters: file is built from folder and g from backend. Destruction
  // runs the other way, so the recorder goes first, while its folder and the backend still exist.
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "s.script";
  HeadlessBackend backend;
  std::unique_ptr<Game> g = std::make_unique<Game>(backend);
  std::unique_ptr<SessionRecorder> recorder;
};

// The recording's lines without its check lines.
std::string WithoutChecks(const std::string& text) {
  // getline drops the line end and each kept line gets one back, so a last line without a newline
  // gains one here.
  std::string lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kCheckPrefix)) lines += line + "\n";
  }
  return lines;
}

// Keys are stamped with the end of the last idle, not with the time they were read: the key read
// at 3,300,000 stands under 3.250000. Before the first idle there is no such time, so the space
// gets its own, 0.900000.
TEST_F(SessionRecorderTest, WritesEachKeyAsItIsReadWithTheClockOfThePollBefore) {
  recorder->Start(50'607'013, "the window", "0000000000000000");
  // Typed ahead of the first poll; then two keys from one poll; then one.
  recorder->KeyRead(" ", 900'000);
  recorder->IdleBegan(*g);
  recorder->IdleEnded(1'000'500);
  // No idle comes between this key and the next, so both go on one keys line under one at line.
  recorder->KeyRead("a", 1'000'500);
  recorder->KeyRead(kKeyUp, 1'000'500);
  const std::string middle = WithoutChecks(ReadWholeFile(file));
  EXPECT_TRUE(middle.ends_with("at 0.900000\nkeys space\nat 1.000500\nkeys a up\n")) << middle;
  recorder->IdleBegan(*g);
  // This idle brings no key and must leave no line: the text checked below goes straight from
  // "keys a up" to "at 3.250000".
  recorder->IdleEnded(2'000'000);
  recorder->IdleBegan(*g);
  recorder->IdleEnded(3'250'000);
  recorder->KeyRead(std::string{'\0', 59}, 3'300'000);
  // The window closed before the program was done with that key.
  recorder->Finish(*g, ProgramEnd{0, EndReason::WindowClosed});
  const std::string text = WithoutChecks(ReadWholeFile(file));
  EXPECT_TRUE(text.starts_with("# clock 14:03:27.013\n")) << text;
  EXPECT_NE(text.find("keys a up\nat 3.250000\nkeys scan:59\n# The window was closed"), std::string::npos) << text;
  // No IdleBegan followed the last key, so there is no state it led to that expect lines could
  // describe.
  EXPECT_EQ(text.find("expect"), std::string::npos);
}

// The first IdleBegan after a key fixes the state to be checked; later idles without a key must
// not replace it. Finish then writes that state out, so ViewX is expected as 7 although it is 8 by
// then.
TEST_F(SessionRecorderTest, EndsWithTheChecksOfTheStateAtTheLastKey) {
  recorder->Start(0, "a terminal", "0000000000000000");
  recorder->IdleEnded(10);
  recorder->KeyRead("x", 10);
  g->ViewX = 7;
  recorder->IdleBegan(*g);  // the state the key led to
  g->ViewX = 8;             // not this one, which no key led to
  recorder->IdleBegan(*g);
  recorder->Finish(*g, ProgramEnd{0, EndReason::WindowClosed});
  const std::string text = ReadWholeFile(file);
  EXPECT_NE(text.find("expect ViewX 7\n"), std::string::npos) << text;
  // The test changes only ViewX after the key, so the screen's fingerprint taken now still equals
  // the recorded one.
  EXPECT_NE(text.find("expect screen " + ScreenFingerprint(g->screen) + "\n"), std::string::npos);
  EXPECT_EQ(text.find("expect text"), std::string::npos);
}

TEST(SessionRecorderFile, OneWhoseSessionNeverStartedTakesItsOwnEmptyFileAwayAgain) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "s.script";
  std::string error;
  auto recorder = SessionRecorder::Create(file, error);
  ASSERT_NE(recorder, nullptr) << error;
  recorder.reset();  // the window could not be opened
  EXPECT_FALSE(std::filesystem::exists(file)) << "the same name can be given again";

  recorder = SessionRecorder::Create(file, error);
  ASSERT_NE(recorder, nullptr) << error;
  recorder->Start(0, "a terminal", "0000000000000000");
  // Once Start has run, the file stays even though Finish was never called, so a session cut short
  // keeps its recording.
  recorder.reset();
  EXPECT_TRUE(ReadWholeFile(file).starts_with("# clock 00:00:00.000\n"));

  // A file put in its place meanwhile is not the recorder's.
  const std::filesystem::path other = folder.path() / "t.script";
  recorder = SessionRecorder::Create(other, error);
  ASSERT_NE(recorder, nullptr) << error;
  // This recorder has not started either, so its destructor would take its file away. It must
  // notice that the path now holds a different file and leave that one alone.
  std::filesystem::remove(other);
  folder.Write("t.script", "theirs");
  recorder.reset();
  EXPECT_EQ(ReadWholeFile(other), "theirs");
}

TEST(HeadlessBackend, AnIdleEndsWhereAtSaysOrOneFrameOn) {
  HeadlessBackend backend;
  Machine m(backend);
  // The callback runs inside Idle and sets where that idle ends. It holds for that one idle only:
  // with the callback gone, the last Idle below moves on by kFrameMicros.
  backend.onIdle = [&](Machine&) { backend.EndIdleAt(5'000'123); };
  backend.Idle(m);
  EXPECT_EQ(backend.NowMicros(), 5'000'123);
  backend.Idle(m);  // the clock is there already: no time passes
  EXPECT_EQ(backend.NowMicros(), 5'000'123);
  backend.onIdle = nullptr;
  backend.Idle(m);
  EXPECT_EQ(backend.NowMicros(), 5'000'123 + kFrameMicros);
}

// The idle points a script's run took, on the fixture content.
long IdlesOf(const std::string& script) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  HeadlessBackend backend;
  auto g = std::make_unique<Game>(backend);
  g->files.currentDirectory = folder.path();
  std::istringstream in(script);
  std::ostringstream out;
  ReplayDriver driver(in, out);
  EXPECT_EQ(ReplayProgram(*g, backend, driver, true), 0) << out.str();
  // The count covers the whole run, opening keys included, so it means something only against
  // another script with the same start.
  return backend.idles();
}

TEST(ReplayDriver, AKeysLineIsReadWithNoEmptyPollBetweenItsKeys) {
  // Twenty letters of a name overflow the sixteen-key buffer; they still come
  // in without an idle point between them.
  const std::string start = "key space\nkey enter\n";
  // The baseline is a name of one letter. The script below differs only in the name's length, so
  // an equal count shows that the 19 further letters cost no idle point.
  const long one = IdlesOf(start + "keys a enter\nexpect PlayerState.Name \"a\"\n");
  std::string many = start + "keys";
  for (int i = 0; i < 20; ++i) many += " b";
  many += " enter\nexpect PlayerState.Name \"bbbbbbbbbbbbbbbbbbbb\"\n";
  EXPECT_EQ(IdlesOf(many), one);
  // The same keys as `key` lines wait for an idle point each.
  EXPECT_GT(IdlesOf(start + "key a\nkey enter\n"), one);
}

TEST(ReplayDriver, ExpectScreenComparesTheFingerprint) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  HeadlessBackend backend;
  auto g = std::make_unique<Game>(backend);
  g->files.currentDirectory = folder.path();
  std::istringstream in("expect screen 0000000000000000\n");
  std::ostringstream out;
  ReplayDriver driver(in, out);
  // A failed expectation leaves ReplayProgram as an exception and not as a return value, so
  // getting past the call is itself a failure.
  try {
    ReplayProgram(*g, backend, driver, true);
    ADD_FAILURE() << "a wrong fingerprint must fail";
  } catch (const ExpectationFailed& failure) {
    // g is declared outside the try block, so the screen can still be read here as it stood when
    // the replay stopped. The message must give that actual fingerprint, not just say that the two
    // differ.
    EXPECT_NE(std::string(failure.what()).find("the screen's fingerprint is " + ScreenFingerprint(g->screen)),
              std::string::npos)
        << failure.what();
  }
}

}  // namespace
