// One turn of the current area's script: its triggers in order.
#include <string>

#include "areas/area_record.h"
#include "areas/script_helpers.h"
#include "game/data_files.h"
#include "game/areas.h"
#include "game/game.h"
#include "world/map_files.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

bool Fires(const Game& g, const Trigger& trigger) {
  if (!trigger.Covers(YX(g.ViewY, g.ViewX))) return false;
  if (trigger.kind == TriggerKind::Talk && g.TurnKey != kTalkKey) return false;
  return trigger.condition == nullptr || trigger.condition(g);
}

void Leave(Game& g, const Destination& to) {
  if (to.mapFile.empty()) {
    LoadOverworld(g, to.view.viewY, to.view.viewX);
  } else {
    LoadMap(g, MapFileName(to.mapFile), to.areaId, to.view.viewY, to.view.viewX, 1);
  }
  if (to.redraw) RedrawScene(g);
}

}  // namespace

void RunAreaScript(Game& g) {
  const AreaRecord* record = AreaRecordFor(g.AreaId);
  if (record == nullptr) return;  // the title backdrop and unknown areas have none
  if (record->printsViewOriginFirst) PrintViewOrigin(g);
  // The list stays the one chosen at the start: after an exit the loop goes on through the old
  // area's remaining triggers, now tested against the new view. An arrival view must therefore not
  // match a later position in the list the hero has just left.
  for (const Trigger& trigger : record->triggers) {
    if (!Fires(g, trigger)) continue;
    // A trigger without a destination needs an action, because calling an empty std::function
    // throws.
    if (trigger.exitTo) {
      Leave(g, *trigger.exitTo);
    } else if (trigger.action(g) == ScriptFlow::End) {
      return;
    }
  }
}
