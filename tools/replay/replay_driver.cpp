#include "tools/replay/replay_driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "areas/area_record.h"
#include "game/areas.h"
#include "game/game.h"
#include "platform/charset/charset.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "session/recording_lines.h"
#include "session/recording_words.h"
#include "session/state_line.h"
#include "shell/program.h"
#include "tools/replay/expectations.h"
#include "tools/replay/route.h"
#include "tools/replay/shots_folder.h"
#include "world/map_files.h"
#include "world/overworld.h"
#include "world/tile_view.h"

int ReplayProgram(Game& g, HeadlessBackend& backend, ReplayDriver& driver, bool inspectAfterEnd) {
  driver.UseBackend(backend);
  // Both hooks hold references to `driver` and `g` and stay set after the return, so these must
  // outlive any further use of the backend.
  backend.onIdle = [&](Machine&) { driver.OnIdle(g); };
  backend.onPump = [&](Machine&) { driver.OnPump(g); };
  try {
    RunProgram(g);
  } catch (const ProgramEnd& end) {
    // OnIdle has already printed the last state line before throwing this; printing here would
    // repeat it.
    if (end.reason == EndReason::ScriptEnded) return 0;
    driver.PrintState(g, true, end.exitCode);
    if (inspectAfterEnd) driver.AfterEnd(g, end.exitCode);
    return end.exitCode;
  }
  return 0;
}

ReplayDriver::ReplayDriver(std::istream& script, std::ostream& out) : script_(script), out_(out) {}

void ReplayDriver::PrintState(const Game& g, bool ended, int exitCode) {
  out_ << StateLine(g, ended, ended ? std::optional<int>(exitCode) : std::nullopt) << std::endl;
}

// Stops at a full buffer and keeps the rest in order for the next poll, so a long line loses no
// keys.
void ReplayDriver::FeedPendingKeys(Game& g) {
  while (!pendingKeys_.empty() && !KeyBufferFull(g.keyboard)) {
    KeyPressed(g.keyboard, pendingKeys_.front(), 0, false);
    pendingKeys_.pop_front();
  }
}

void ReplayDriver::OnPump(Game& g) {
  // The keys of one `keys` line are read with no empty poll between them,
  // however many there are: they go in as soon as there is room.
  if (feedOnRead_) FeedPendingKeys(g);
  // Refilling at reads ends with the last waiting key. Keys queued later by `key` or `type` then
  // go in at idle points only.
  if (pendingKeys_.empty()) feedOnRead_ = false;
}

void ReplayDriver::OnIdle(Game& g) {
  // Keys that did not fit the buffer go in as it empties.
  if (!pendingKeys_.empty()) {
    FeedPendingKeys(g);
    // No script line is taken in the same call, so the program gets to read these keys before the
    // next command runs.
    return;
  }
  if (g.backend->NowMicros() < waitUntil_) return;
  std::string line;
  while (std::getline(script_, line)) {
    ++lineNumber_;
    // Commands such as `state`, `expect` and `at` return false, so several of them can run at one
    // idle point before the program moves again.
    if (Execute(g, line)) return;
  }
  PrintState(g, false, 0);
  // Unwinds out of RunProgram to the catch in ReplayProgram. It is reached only with no keys
  // waiting and any `wait` over.
  throw ProgramEnd{0, EndReason::ScriptEnded};
}

namespace {

// The most times one `key` line may repeat its key.
constexpr long kMostRepeats = 100'000;
// The longest `wait`: a day of the virtual clock (six million idle points, a
// few seconds of replay). A longer one would keep the tool busy for days on
// a script that came from anyone.
constexpr double kLongestWaitSeconds = 24 * 60 * 60;

}  // namespace

namespace {

// getline cuts at the line feed only, so a script with CRLF line ends would otherwise leave a
// carriage return on its last word.
std::string WithoutCr(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Splits off the next blank-separated word of line[pos..], moving pos past it
// and the one blank after it, so that what remains is the text verbatim.
std::string NextWord(const std::string& line, std::size_t& pos) {
  const std::size_t start = line.find_first_not_of(" \t", pos);
  if (start == std::string::npos) {
    pos = line.size();
    return "";
  }
  const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
  // With "3  Hi" the word ends at 1 and pos becomes 2, leaving " Hi" with its second blank. The
  // cap at the line's size keeps a later substr(pos) from throwing.
  pos = std::min(end + 1, line.size());
  return line.substr(start, end - start);
}

// The game's own name of the map file a script names, letters in any case
// ("maps\TOWN2.MAP"); nothing for any other name. A script comes from anyone,
// and these are the only files of the data folder it may have read.
std::optional<std::string> GameMapFile(const std::string& name) {
  for (const AreaRecord& record : AllAreaRecords()) {
    if (record.mapFile.empty()) continue;
    const std::string game = MapFileName(record.mapFile);
    if (std::equal(name.begin(), name.end(), game.begin(), game.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return game;
    }
  }
  return std::nullopt;
}

// The whole word must be a number: "12x" fails at the peek. A missing operand arrives from
// NextWord as an empty word and fails too.
bool ToInt(const std::string& word, int& value) {
  std::istringstream in(word);
  return static_cast<bool>(in >> value) && in.peek() == EOF;
}

}  // namespace

void ReplayDriver::Fail(const std::string& why, const std::string& line) const {
  throw ScriptError("line " + std::to_string(lineNumber_) + ": " + why + ": " + line);
}

void ReplayDriver::AfterEnd(Game& g, int exitCode) {
  // Set before any line runs, since `state` and the field checks of `expect` report the ended
  // program and its exit code from these members.
  ended_ = true;
  exitCode_ = exitCode;
  std::string line;
  int stoppedAt = 0;
  while (std::getline(script_, line)) {
    ++lineNumber_;
    line = WithoutCr(line);
    std::size_t rest = 0;
    const std::string command = NextWord(line, rest);
    if (command.empty() || command[0] == '#') continue;
    if (stoppedAt == 0 && ExecuteInspection(g, command, line, rest)) continue;
    if (stoppedAt == 0) stoppedAt = lineNumber_;
    if (command == "expect") {
      throw ExpectationFailed("line " + std::to_string(lineNumber_) + ": the program ended before line " +
                              std::to_string(stoppedAt) + ": " + line);
    }
  }
}

bool ReplayDriver::ExecuteInspection(Game& g, const std::string& command, const std::string& line,
                                     std::size_t rest) {
  if (command == "state") {
    PrintState(g, ended_, exitCode_);
  } else if (command == "shot") {
    std::istringstream words(line.substr(rest));
    std::string file;
    if (!(words >> file)) Fail("shot needs a file name", line);
    if (shots_ == nullptr) Fail("this run writes no shots", line);
    const std::string refused = shots_->Write(file, [&g] { return IndexedPngBytes(RenderScreen(g.screen)); });
    if (!refused.empty()) Fail(refused, line);
  } else if (command == "expect") {
    Expect(g, line, rest);
  } else {
    return false;
  }
  return true;
}

// The four words below select special checks; any other word is taken as the name of a state line
// field. An empty `failure` means the check held.
void ReplayDriver::Expect(Game& g, const std::string& line, std::size_t rest) {
  auto bad = [&](const std::string& why) { Fail(why, line); };
  std::size_t pos = rest;
  const std::string what = NextWord(line, pos);
  std::string failure;
  if (what == "pixel") {
    int x = 0, y = 0, colour = 0;
    // The operands are consumed left to right by the || chain, so its order is the order in the
    // script.
    if (!ToInt(NextWord(line, pos), x) || !ToInt(NextWord(line, pos), y) || !ToInt(NextWord(line, pos), colour)) {
      bad("expect pixel needs X Y COLOUR");
    }
    failure = CheckPixel(g.screen, x, y, colour);
  } else if (what == "drawn") {
    int x = 0, y = 0, scale = 0, colour = 0;
    if (!ToInt(NextWord(line, pos), x) || !ToInt(NextWord(line, pos), y) || !ToInt(NextWord(line, pos), scale) ||
        !ToInt(NextWord(line, pos), colour) || pos >= line.size()) {
      bad("expect drawn needs X Y SCALE COLOUR TEXT");
    }
    failure = CheckDrawnText(g, x, y, scale, colour, Utf8ToCp437(line.substr(pos)));
  } else if (what == "screen") {
    const std::string fingerprint = NextWord(line, pos);
    if (fingerprint.empty()) bad("expect screen needs a fingerprint");
    failure = CheckScreenFingerprint(g.screen, fingerprint);
  } else if (what == "row") {
    int row = 0;
    if (!ToInt(NextWord(line, pos), row)) bad("expect row needs ROW TEXT");
    failure = CheckTextRow(g.screen, row, line.substr(pos));
  } else if (!what.empty()) {
    std::string json = line.substr(pos);
    // For a value of blanks only, the search gives npos, and npos + 1 wraps to 0: everything is
    // erased and the next test reports it.
    json.erase(json.find_last_not_of(" \t") + 1);
    if (json.empty()) bad("expect needs a value");
    failure = CheckField(StateLineFields(g, ended_, ended_ ? std::optional<int>(exitCode_) : std::nullopt), what, json);
  } else {
    bad("expect needs a check");
  }
  if (!failure.empty()) {
    throw ExpectationFailed("line " + std::to_string(lineNumber_) + ": " + line + "\n  but " + failure);
  }
}

bool ReplayDriver::Execute(Game& g, const std::string& rawLine) {
  const std::string line = WithoutCr(rawLine);
  std::size_t rest = 0;
  const std::string command = NextWord(line, rest);
  if (command.empty() || command[0] == '#') return false;
  if (ExecuteInspection(g, command, line, rest)) return false;
  std::istringstream words(line.substr(rest));
  auto fail = [&](const std::string& why) { Fail(why, line); };

  if (command == "key") {
    std::string name;
    long count = 1;
    words >> name;
    if (!(words >> count)) count = 1;
    std::string text;
    if (!KeyTextForName(name, text)) fail("unknown key name");
    if (count < 1) fail("repeat count must be at least 1");
    // Keys wait in memory until the program reads them: a count no script
    // needs would only exhaust it.
    if (count > kMostRepeats) fail("repeat count must be at most " + std::to_string(kMostRepeats));
    for (long i = 0; i < count; ++i) pendingKeys_.push_back(text);
  } else if (command == kKeysCommand) {
    std::vector<std::string> texts;
    std::string error;
    if (!ReadKeysWords(line.substr(rest), texts, error)) fail(error);
    pendingKeys_.insert(pendingKeys_.end(), texts.begin(), texts.end());
    feedOnRead_ = true;
  } else if (command == kAtCommand) {
    std::int64_t micros = 0;
    if (!ReadAtWords(line.substr(rest), micros)) fail("at needs SECONDS after the start");
    if (backend_ == nullptr) fail("at needs the headless backend");
    backend_->EndIdleAt(micros);
    return false;
  } else if (command == "code") {
    long code = -1;
    if (!(words >> code) || code < 0 || code > 255) fail("code needs a number 0..255");
    pendingKeys_.push_back(std::string(1, static_cast<char>(code)));
  } else if (command == "type") {
    const std::string text = Utf8ToCp437(line.substr(rest));
    for (char c : text) pendingKeys_.push_back(std::string(1, c));
  } else if (command == "wait") {
    double seconds = 0;
    if (!(words >> seconds) || !(seconds >= 0)) fail("wait needs a number of seconds");
    if (seconds > kLongestWaitSeconds) {
      fail("wait must be at most " + std::to_string(static_cast<long>(kLongestWaitSeconds)) + " seconds");
    }
    waitUntil_ = g.backend->NowMicros() + static_cast<std::int64_t>(std::llround(seconds * 1e6));
    return waitUntil_ > g.backend->NowMicros();
  } else if (command == "route") {
    // The keys `walk` would press, printed rather than pressed, for programs
    // that play interactively and choose their own steps.
    int column = 0, row = 0;
    if (!(words >> column >> row)) fail("route needs COLUMN ROW");
    const auto keys = RouteTo(g, column, row);
    std::string json = "{\"route\":";
    if (!keys) {
      json += "null";
    } else {
      json += "[";
      for (std::size_t i = 0; i < keys->size(); ++i) json += (i ? ",\"" : "\"") + KeyNameForText((*keys)[i]) + "\"";
      json += "]";
    }
    out_ << json << "}\n" << std::flush;
    return false;
  } else if (command == "walk") {
    int column = 0, row = 0;
    if (!(words >> column >> row)) fail("walk needs COLUMN ROW");
    const auto keys = RouteTo(g, column, row);
    if (!keys) fail("no way leads from the hero's cell there");
    pendingKeys_.insert(pendingKeys_.end(), keys->begin(), keys->end());
  } else if (command == "warp") {
    // Places a player cannot walk to: loaded and drawn as an area change does.
    std::string where;
    int area = 0, viewY = 0, viewX = 0;
    words >> where;
    if (where == "overworld") {
      if (!(words >> viewY >> viewX)) fail("warp overworld needs VIEWY VIEWX");
      LoadOverworld(g, viewY, viewX);
    } else {
      if (where.empty() || !(words >> area >> viewY >> viewX)) fail("warp needs FILE AREA VIEWY VIEWX");
      const std::optional<std::string> map = GameMapFile(where);
      // The same words whether or not such a file exists: a script learns
      // nothing of the files around it.
      if (!map) fail("warp reads only a map file the game names (maps\\town1.map)");
      LoadMap(g, *map, area, viewY, viewX, 1);
    }
    RedrawScene(g);
    return false;
  } else {
    fail("unknown command");
  }
  FeedPendingKeys(g);
  return true;
}
