// The areas that are mostly passages: the overworld with its entrances and
// roadside notices, the woods, the castle town, the two castle maps, the dwarf
// cave, and the dwarf city and graveyard, which share one list.
#include "areas/area_parts.h"
#include "areas/arrivals.h"
#include "areas/script_helpers.h"
#include "game/game.h"

namespace {

// The notices are step triggers: they stay on screen until the next key.
void FirstBridgeNotice(Game& g) {
  MessageBox(g, {{"There is going to be a bridge", kBoxRow1}, {"right here!", kBoxRow2}});
  // Turns FirstNoticeUnseen false. Without it the box would come up again on each turn the hero
  // spends at (4, -2).
  g.BridgeNoticeShown = 1;
}

void SecondBridgeNotice(Game& g) {
  MessageBox(g, {{"A bridge is gonna be", kBoxRow1}, {"right here to!", kBoxRow2}});
  // A flag of its own, so seeing one notice does not silence the other.
  g.SecondBridgeNoticeShown = 1;
}

bool FirstNoticeUnseen(const Game& g) { return g.BridgeNoticeShown == 0; }
bool SecondNoticeUnseen(const Game& g) { return g.SecondBridgeNoticeShown == 0; }
// SnakeAlive and SnakeSlain choose between two exits at the same view: 0 leads to the caves with
// the snake, 1 to the peaceful ones. They cannot both hold, and a value other than 0 or 1 would
// open neither.
bool SnakeAlive(const Game& g) { return g.PlayerState.SnakeSlain == 0; }
bool SnakeSlain(const Game& g) { return g.PlayerState.SnakeSlain == 1; }

// The empty map name is what makes Leave load the overworld instead of a map file. By default the
// new view waits for the next key's redraw; only the dwarf cave's exits ask for it at once.
Destination ToOverworld(ViewPos view, bool redraw = false) { return {kOverworldArea, "", view, redraw}; }

}  // namespace

std::span<const Trigger> OverworldTriggers() {
  using enum TriggerKind;
  // The exits here all set redraw, so the new area shows in the same turn. The rest of the list is
  // still tested after an exit, but against the arrival view: entering the caves from (-1, 23)
  // sets the view to (23, 27), which no later trigger covers. Keep that true when adding a
  // position or moving an arrival.
  static const std::vector<Trigger> triggers = {
      {.kind = Notice, .label = "first bridge notice", .at = YX(4, -2), .condition = FirstNoticeUnseen,
       .action = Do(FirstBridgeNotice)},
      {.kind = Notice, .label = "second bridge notice", .at = YX(17, 4), .condition = SecondNoticeUnseen,
       .action = Do(SecondBridgeNotice)},
      {.kind = Exit, .label = "gold caves", .at = YX(-1, 23), .condition = SnakeAlive,
       .exitTo = Destination{kGoldCavesArea, mapfile::kGoldCaves, arrival::kCavesFromOverworld, true}},
      {.kind = Exit, .label = "gold caves", .at = YX(-1, 23), .condition = SnakeSlain,
       .exitTo = Destination{kSafeCavesArea, mapfile::kSafeCaves, arrival::kCavesFromOverworld, true}},
      {.kind = Exit, .label = "first town", .at = YX(-1, -3),
       .exitTo = Destination{kFirstTownArea, mapfile::kFirstTown, arrival::kTownFromOverworld, true}},
      {.kind = Exit, .label = "second town", .at = YX(43, 1),
       .exitTo = Destination{kSecondTownArea, mapfile::kSecondTown, arrival::kSecondTownFromOverworld, true}},
      {.kind = Exit, .label = "woods", .at = YX(27, 36),
       .exitTo = Destination{kWoodsArea, mapfile::kWoods, arrival::kWoodsFromOverworld, true},
       .unreachableByDesign = true},
      {.kind = Exit, .label = "dwarf cave", .at = YX(73, 42),
       .exitTo = Destination{kDwarfCaveArea, mapfile::kDwarfCave, arrival::kDwarfCaveFromOverworld, true}},
      {.kind = Talk, .label = "signpost", .at = YX(7, 9), .action = ShowBoxAndWait({{"Gold Caves ->", kBoxRow1}})},
  };
  return triggers;
}

std::span<const Trigger> WoodsTriggers() {
  using enum TriggerKind;
  // Both exit cells lead to the overworld view (28, 36), one row below the woods entrance at (27,
  // 36), so the hero does not re-enter at once. Once the first exit has fired, the view no longer
  // matches the second.
  static const std::vector<Trigger> triggers = {
      {.kind = Talk, .label = "sign", .at = YX(42, 23),
       .action = ShowBox({{"If you have walked five miles", kBoxRow1}, {"to explore this place. You", kBoxRow2},
                          {"have walked for nothing!", kBoxLowRow3}})},
      {.kind = Exit, .label = "exit", .at = YX(48, 3), .exitTo = ToOverworld(arrival::kFromWoods)},
      {.kind = Exit, .label = "exit", .at = YX(48, 4), .exitTo = ToOverworld(arrival::kFromWoods)},
  };
  return triggers;
}

std::span<const Trigger> CastleTownTriggers() {
  using enum TriggerKind;
  // This destination and the next are locals, but the static list copies them when it is built on
  // the first call, so it does not depend on them afterwards.
  const Destination toCastle{kCastleArea, mapfile::kCastle, arrival::kCastleFromCastleTown, false};
  const Destination out = ToOverworld(arrival::kFromCastleTown);
  // The gate is four views wide and brings the hero to a single view in the castle; the way out
  // works alike. The graveyard path instead keeps its two rows apart: row 10 arrives at row 7 and
  // row 11 at row 8, and the way back reverses this, ending at ViewX 38, one column short of the
  // path at 39.
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "castle gate", .at = YX(-5, 15), .exitTo = toCastle},
      {.kind = Exit, .label = "castle gate", .at = YX(-5, 16), .exitTo = toCastle},
      {.kind = Exit, .label = "castle gate", .at = YX(-5, 17), .exitTo = toCastle},
      {.kind = Exit, .label = "castle gate", .at = YX(-5, 18), .exitTo = toCastle},
      {.kind = Exit, .label = "to the overworld", .at = YX(24, 15), .exitTo = out},
      {.kind = Exit, .label = "to the overworld", .at = YX(24, 16), .exitTo = out},
      {.kind = Exit, .label = "to the overworld", .at = YX(24, 17), .exitTo = out},
      {.kind = Exit, .label = "to the overworld", .at = YX(24, 18), .exitTo = out},
      {.kind = Exit, .label = "graveyard path", .at = YX(10, 39),
       .exitTo = Destination{kDwarfCityArea, mapfile::kGraveyard, arrival::kGraveyardFromTownUpper, false}},
      {.kind = Exit, .label = "graveyard path", .at = YX(11, 39),
       .exitTo = Destination{kDwarfCityArea, mapfile::kGraveyard, arrival::kGraveyardFromTownLower, false}},
      {.kind = Talk, .label = "rumours", .at = YX(15, 19), .action = Do(TellRumour)},
      {.kind = Talk, .label = "townsman", .at = YX(13, 29),
       .action = ShowBoxAndWait({{"All Dwarfes doesn't live", kBoxRow1}, {"underground! ", kBoxRow2}})},
      {.kind = Talk, .label = "graveyard sign", .at = YX(10, 35),
       .action = ShowBoxAndWait({{"Graveyard", kBoxRow1}, {"          -> ", kBoxRow2}})},
  };
  return triggers;
}

std::span<const Trigger> CastleTriggers() {
  using enum TriggerKind;
  const Destination inner{kInnerCastleArea, mapfile::kInnerCastle, arrival::kInnerCastleFromCastle, false};
  const Destination town{kCastleTownArea, mapfile::kCastleTown, arrival::kCastleTownFromCastle, false};
  // The order matters together with the arrival views. Leaving by (16, 15) sets the view to (23,
  // 15), and the castle town exits below are then tested against it. They lie on row 24, one row
  // further on; an arrival at (24, 15) would send the hero on to the castle town in the same turn.
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "inner castle", .at = YX(16, 14), .exitTo = inner},
      {.kind = Exit, .label = "inner castle", .at = YX(16, 15), .exitTo = inner},
      {.kind = Exit, .label = "inner castle", .at = YX(16, 16), .exitTo = inner},
      {.kind = Exit, .label = "castle town", .at = YX(24, 14), .exitTo = town},
      {.kind = Exit, .label = "castle town", .at = YX(24, 15), .exitTo = town},
      {.kind = Exit, .label = "castle town", .at = YX(24, 16), .exitTo = town},
  };
  return triggers;
}

std::span<const Trigger> InnerCastleTriggers() {
  using enum TriggerKind;
  const Destination castle{kCastleArea, mapfile::kCastle, arrival::kCastleFromInnerCastle, false};
  // The hero enters this map at (23, 15), one row above these exits, and leaves it for (17, 15),
  // one row below the castle's inner door at (16, 15). Neither arrival sets off the way back.
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "castle", .at = YX(24, 14), .exitTo = castle},
      {.kind = Exit, .label = "castle", .at = YX(24, 15), .exitTo = castle},
      {.kind = Exit, .label = "castle", .at = YX(24, 16), .exitTo = castle},
  };
  return triggers;
}

// The cave between the overworld and the dwarf city: its four ways out are
// tested one after the other, each on the view as the tests before it left it.
// The dwarf city shows at the next key's redraw.
std::span<const Trigger> DwarfCaveTriggers() {
  using enum TriggerKind;
  // The two cells on the overworld side share one arrival view, while those on the city side keep
  // their rows apart: row 9 arrives at row 21 and row 10 at row 22.
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "to the overworld", .at = YX(14, -8),
       .exitTo = ToOverworld(arrival::kFromDwarfCave, true)},
      {.kind = Exit, .label = "to the overworld", .at = YX(15, -8),
       .exitTo = ToOverworld(arrival::kFromDwarfCave, true)},
      {.kind = Exit, .label = "dwarf city", .at = YX(9, 20),
       .exitTo = Destination{kDwarfCityArea, mapfile::kDwarfCity, arrival::kDwarfCityFromCaveUpper, false}},
      {.kind = Exit, .label = "dwarf city", .at = YX(10, 20),
       .exitTo = Destination{kDwarfCityArea, mapfile::kDwarfCity, arrival::kDwarfCityFromCaveLower, false}},
  };
  return triggers;
}

std::span<const Trigger> DwarfCityTriggers() {
  using enum TriggerKind;
  // Triggers compare only the view, not the map, so an entry added here applies in the dwarf city
  // and in the graveyard alike. The two exits lie one column left of the graveyard's arrival views
  // (7, -7) and (8, -7).
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "to the castle town", .at = YX(7, -8),
       .exitTo = Destination{kCastleTownArea, mapfile::kCastleTown, arrival::kCastleTownFromGraveyardUpper, false}},
      {.kind = Exit, .label = "to the castle town", .at = YX(8, -8),
       .exitTo = Destination{kCastleTownArea, mapfile::kCastleTown, arrival::kCastleTownFromGraveyardLower, false}},
  };
  return triggers;
}
