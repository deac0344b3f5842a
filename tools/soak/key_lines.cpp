#include "tools/soak/key_lines.h"

#include <array>
#include <string_view>
#include <vector>

#include "areas/area_record.h"
#include "game/areas.h"

namespace {

enum class Kind { Arrow, Space, YesNo, Enter, Escape, Digit, Letter, AnyCode, Pause };

using Weights = std::array<std::pair<Kind, int>, 9>;

// Out of 100 lines, for walking about and for the screens that take arrows,
// Enter, Esc or any key.
constexpr Weights kWeights = {{
    {Kind::Arrow, 55},
    {Kind::Space, 10},
    {Kind::YesNo, 7},
    {Kind::Enter, 6},
    {Kind::Escape, 1},
    {Kind::Digit, 3},
    {Kind::Letter, 3},
    {Kind::AnyCode, 2},
    {Kind::Pause, 13},
}};

// A screen that lists its choices by letter (the inventory, the herb shop) or
// by digit (a battle's 1 to 4): a player mostly presses one of those.
constexpr Weights kLetterMenuWeights = {{
    {Kind::Arrow, 30},
    {Kind::Space, 6},
    {Kind::YesNo, 4},
    {Kind::Enter, 5},
    {Kind::Escape, 1},
    {Kind::Digit, 3},
    {Kind::Letter, 36},
    {Kind::AnyCode, 2},
    {Kind::Pause, 13},
}};
constexpr Weights kDigitMenuWeights = {{
    {Kind::Arrow, 30},
    {Kind::Space, 6},
    {Kind::YesNo, 4},
    {Kind::Enter, 5},
    {Kind::Escape, 1},
    {Kind::Digit, 36},
    {Kind::Letter, 3},
    {Kind::AnyCode, 2},
    {Kind::Pause, 13},
}};

// A menu of arrows and Enter that a player mostly leaves with Esc (the status
// screen, whose entries are items, magic and quit).
constexpr Weights kEscapeMenuWeights = {{
    {Kind::Arrow, 40},
    {Kind::Space, 6},
    {Kind::YesNo, 4},
    {Kind::Enter, 7},
    {Kind::Escape, 20},
    {Kind::Digit, 3},
    {Kind::Letter, 3},
    {Kind::AnyCode, 2},
    {Kind::Pause, 15},
}};

// What a player presses on one kind of screen: the weights of the kinds of
// key, and the letters and digits offered there, which make half of the
// letters and digits typed.
struct Screen {
  const Weights& weights;
  std::string_view letters;
  std::string_view digits;
};

Screen ScreenOf(std::string_view waitingRoutine) {
  // The inventory's A, B, C, E and F; the shop's A to E.
  if (waitingRoutine == "InventoryScreen") return {kLetterMenuWeights, "abcefABCEF", "123"};
  if (waitingRoutine == "HerbShop") return {kLetterMenuWeights, "abcdeABCDE", "123"};
  if (waitingRoutine == "StatusScreen") return {kEscapeMenuWeights, "ynYN", "1234"};
  // A battle's 1 fight (most often), 2 run, 3 use, 4 cast.
  if (waitingRoutine == "RunBattle") return {kDigitMenuWeights, "ynYN", "111234"};
  // Elsewhere Y or N answers a question (s, which quits, is as rare as any
  // other letter).
  return {kWeights, "ynYN", "1234"};
}

Kind RandomKind(SoakRandom& random, const Weights& weights) {
  int roll = RandomBelow(random, 100);
  for (const auto& [kind, weight] : weights) {
    if (roll < weight) return kind;
    roll -= weight;
  }
  return Kind::Pause;
}

char PickFrom(SoakRandom& random, std::string_view choices) {
  return choices[static_cast<std::size_t>(RandomBelow(random, static_cast<int>(choices.size())))];
}

// An offered character half of the time, any of `all` otherwise.
std::string KeyLine(SoakRandom& random, std::string_view offered, std::string_view all) {
  return "key " + std::string(1, PickFrom(random, RandomBelow(random, 2) == 0 ? offered : all)) + "\n";
}

}  // namespace

std::string RandomInputLine(SoakRandom& random, std::string_view waitingRoutine) {
  constexpr std::array<std::string_view, 4> arrows = {"up", "down", "left", "right"};
  const Screen screen = ScreenOf(waitingRoutine);
  switch (RandomKind(random, screen.weights)) {
    case Kind::Arrow: return "key " + std::string(arrows[static_cast<std::size_t>(RandomBelow(random, 4))]) + "\n";
    case Kind::Space: return "key space\n";
    case Kind::YesNo: return "key " + std::string(1, PickFrom(random, "YyNn")) + "\n";
    case Kind::Enter: return "key enter\n";
    case Kind::Escape: return "key esc\n";
    case Kind::Digit: return KeyLine(random, screen.digits, "0123456789");
    case Kind::Letter: return KeyLine(random, screen.letters, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case Kind::AnyCode: return "code " + std::to_string(RandomBelow(random, 256)) + "\n";
    case Kind::Pause: break;
  }
  // Less than the frame that passes at every idle point: exactly one idle
  // point goes by without a key.
  return "wait 0.01\n";
}

std::string RandomWarpLine(SoakRandom& random) {
  // Only arrivals a game can reach: those of the first town, and those of the
  // places an exit leads to that a hero can walk onto. The woods are none of
  // them (their way in is walled in by trees), nor the title's backdrop.
  const auto records = AllAreaRecords();
  auto reachable = [&](const AreaRecord& place) {
    if (place.areaId == kFirstTownArea) return true;
    for (const AreaRecord& from : records) {
      for (const Trigger& trigger : from.triggers) {
        if (trigger.exitTo && !trigger.unreachableByDesign && trigger.exitTo->areaId == place.areaId &&
            trigger.exitTo->mapFile == place.mapFile) {
          return true;
        }
      }
    }
    return false;
  };
  std::vector<std::pair<const AreaRecord*, ViewPos>> arrivals;
  for (const AreaRecord& place : records) {
    if (!reachable(place)) continue;
    for (const Entry& entry : place.entries) {
      if (!entry.unreachableByDesign) arrivals.emplace_back(&place, entry.at);
    }
  }
  const auto [place, view] = arrivals[static_cast<std::size_t>(RandomBelow(random, static_cast<int>(arrivals.size())))];
  const std::string at = std::to_string(view.viewY) + " " + std::to_string(view.viewX);
  if (place->mapFile.empty()) return "warp overworld " + at + "\n";
  return "warp " + MapFileName(place->mapFile) + " " + std::to_string(place->areaId) + " " + at + "\n";
}
