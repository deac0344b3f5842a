// Each place the hero can stand in, as one record: its area number, its map
// file, the views the hero arrives at, and an ordered list of triggers. The
// turn loop runs the current area's list once per turn (RunAreaScript); the
// content rules, the atlas and the replay tool's `walk` read the same records,
// so every position is written once, here and in the area files.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/view_position.h"

struct Game;

enum class TriggerKind {
  Talk,    // the space bar pressed at the position
  Step,    // standing at the position
  Exit,    // a step that loads another area (or the overworld)
  Notice,  // a step that shows a notice and leaves the hero where he is
  Door,    // a step that may push the hero back
  Zone,    // standing anywhere in a range of views
};

// Whether the rest of the area's list still runs this turn.
enum class ScriptFlow { Continue, End };

using TriggerCondition = bool (*)(const Game&);
using TriggerAction = std::function<ScriptFlow(Game&)>;

// Where an exit takes the hero: an area's map (none for the overworld) at a view.
struct Destination {
  int areaId = 0;
  std::string_view mapFile;  // a file of the maps folder; "" for the overworld
  ViewPos view;
  bool redraw = false;       // the exit draws the new area at once, or leaves it to the next key
};

struct Trigger {
  TriggerKind kind = TriggerKind::Step;
  std::string_view label;    // for people reading the atlas and the rules' reports
  ViewPos at;
  // A zone's last view, inclusive; for every other kind the same as `at`.
  ViewPos through = at;
  TriggerCondition condition = nullptr;  // fires only while this holds (none: always)
  TriggerAction action{};                // what it does; exits load their destination instead
  std::optional<Destination> exitTo{};
  // No way leads there on the shipped map (the overworld's woods).
  bool unreachableByDesign = false;

  bool Covers(ViewPos view) const {
    return view.viewY >= at.viewY && view.viewY <= through.viewY && view.viewX >= at.viewX &&
           view.viewX <= through.viewX;
  }
};

struct Entry {
  std::string_view label;
  ViewPos at;
  bool unreachableByDesign = false;
};

struct AreaRecord {
  int areaId = 0;
  std::string_view mapFile;  // "" for the overworld, which is compiled into the program
  std::vector<Entry> entries{};
  // Shared between records of the same area (area 12's two maps run one list).
  std::span<const Trigger> triggers{};
  // The first town and the overworld print the view origin before any of
  // their boxes.
  bool printsViewOriginFirst = false;
};

// Every place the game can show, the title backdrop included.
std::span<const AreaRecord> AllAreaRecords();

// The record whose list runs in area `areaId`; nothing for an area without one.
const AreaRecord* AreaRecordFor(int areaId);

// The current area's triggers, in order: each sees the view the earlier ones
// left. A talk trigger needs the space bar as this turn's key.
void RunAreaScript(Game& g);
