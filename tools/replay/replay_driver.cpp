#include "tools/replay/replay_driver.h"

#include <cmath>
#include <sstream>

#include "platform/charset/charset.h"
#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "shell/game.h"
#include "tools/replay/state_line.h"
#include "world/map_files.h"
#include "world/overworld.h"
#include "world/tile_view.h"

bool KeyTextForName(const std::string& name, std::string& text) {
  static const std::pair<const char*, const std::string*> kNamed[] = {
      {"up", &kKeyUp},       {"down", &kKeyDown},     {"left", &kKeyLeft},
      {"right", &kKeyRight}, {"enter", &kKeyEnter},   {"esc", &kKeyEscape},
      {"backspace", &kKeyBackspace},
  };
  for (const auto& [word, key] : kNamed) {
    if (name == word) {
      text = *key;
      return true;
    }
  }
  if (name == "space") {
    text = " ";
    return true;
  }
  const std::string code = Utf8ToCp437(name);
  if (code.size() == 1 && static_cast<unsigned char>(code[0]) > 32) {
    text = code;
    return true;
  }
  return false;
}

ReplayDriver::ReplayDriver(std::istream& script, std::ostream& out) : script_(script), out_(out) {}

void ReplayDriver::PrintState(const Game& g, bool ended, int exitCode) {
  out_ << StateLine(g, ended, ended ? std::optional<int>(exitCode) : std::nullopt) << std::endl;
}

void ReplayDriver::FeedPendingKeys(Game& g) {
  while (!pendingKeys_.empty() && !KeyBufferFull(g.keyboard)) {
    KeyPressed(g.keyboard, pendingKeys_.front(), 0, false);
    pendingKeys_.pop_front();
  }
}

void ReplayDriver::OnIdle(Game& g) {
  // Keys that did not fit the buffer go in as it empties.
  if (!pendingKeys_.empty()) {
    FeedPendingKeys(g);
    return;
  }
  if (g.backend->NowMicros() < waitUntil_) return;
  std::string line;
  while (std::getline(script_, line)) {
    ++lineNumber_;
    if (Execute(g, line)) return;
  }
  PrintState(g, false, 0);
  throw ProgramEnd{0, EndReason::ScriptEnded};
}

bool ReplayDriver::Execute(Game& g, const std::string& rawLine) {
  std::string line = rawLine;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command.empty() || command[0] == '#') return false;
  auto fail = [&](const std::string& why) {
    throw ScriptError("line " + std::to_string(lineNumber_) + ": " + why + ": " + line);
  };

  if (command == "key") {
    std::string name;
    long count = 1;
    words >> name;
    if (!(words >> count)) count = 1;
    std::string text;
    if (!KeyTextForName(name, text)) fail("unknown key name");
    if (count < 1) fail("repeat count must be at least 1");
    for (long i = 0; i < count; ++i) pendingKeys_.push_back(text);
  } else if (command == "code") {
    long code = -1;
    if (!(words >> code) || code < 0 || code > 255) fail("code needs a number 0..255");
    pendingKeys_.push_back(std::string(1, static_cast<char>(code)));
  } else if (command == "type") {
    const auto start = line.find("type") + 5;
    const std::string text = start <= line.size() ? Utf8ToCp437(line.substr(start)) : std::string();
    for (char c : text) pendingKeys_.push_back(std::string(1, c));
  } else if (command == "wait") {
    double seconds = 0;
    if (!(words >> seconds) || seconds < 0) fail("wait needs a number of seconds");
    waitUntil_ = g.backend->NowMicros() + static_cast<std::int64_t>(std::llround(seconds * 1e6));
    return waitUntil_ > g.backend->NowMicros();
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
      LoadMap(g, where, area, viewY, viewX, 1);
    }
    RedrawScene(g);
    return false;
  } else if (command == "state") {
    PrintState(g, false, 0);
    return false;
  } else if (command == "shot") {
    std::string file;
    if (!(words >> file)) fail("shot needs a file name");
    std::string error;
    if (!WriteIndexedPng(file, RenderScreen(g.screen), error)) fail(error);
    return false;
  } else {
    fail("unknown command");
  }
  FeedPendingKeys(g);
  return true;
}
