// The area records are the whole truth about where things happen: running an
// area's triggers at any view its record does not list, with the space bar or
// with no key, must leave the game exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "areas/area_record.h"
#include "tests/support/play_fixture.h"
#include "world/tile_view.h"

namespace {

// What a trigger could change.
auto Snapshot(const Game& g) {
  const PlayerRecord& p = g.PlayerState;
  return std::make_tuple(g.ViewY, g.ViewX, g.AreaId, g.TurnKey, g.screen.pictureVersion, g.screen.mode, p.Hp,
                         p.Gold, p.HasKey, p.SnakeSlain, g.MapBought, g.BridgeNoticeShown,
                         g.SecondBridgeNoticeShown);
}

bool Listed(const AreaRecord& record, ViewPos view) {
  for (const Trigger& t : record.triggers) {
    if (t.Covers(view)) return true;
  }
  return false;
}

TEST(AreaRecords, NothingHappensWhereNoTriggerIsListed) {
  for (const AreaRecord& record : AllAreaRecords()) {
    PlayFixture f;
    Game& g = f.g;
    int unexpected = 0;
    std::string first;
    for (int viewY = -8; viewY <= 85; ++viewY) {
      for (int viewX = -8; viewX <= 85; ++viewX) {
        if (Listed(record, YX(viewY, viewX))) continue;
        for (const char* key : {" ", ""}) {
          g.AreaId = static_cast<std::int16_t>(record.areaId);
          g.ViewY = static_cast<std::int16_t>(viewY);
          g.ViewX = static_cast<std::int16_t>(viewX);
          g.TurnKey = key;
          PrintViewOrigin(g);  // the script's own print then changes no pixel
          const auto before = Snapshot(g);
          const auto idles = f.t.backend.idles();
          RunAreaScript(g);
          if (Snapshot(g) != before || f.t.backend.idles() != idles) {
            if (unexpected++ == 0) first = std::to_string(viewY) + ", " + std::to_string(viewX) + " key '" + key + "'";
          }
        }
      }
    }
    EXPECT_EQ(unexpected, 0) << "area " << record.areaId << " " << record.mapFile << ": something happened at view ("
                             << first << ") that the record does not list";
  }
}

TEST(AreaRecords, RecordsOfOneAreaRunOneList) {
  for (const AreaRecord& a : AllAreaRecords()) {
    const AreaRecord* runs = AreaRecordFor(a.areaId);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->triggers.data(), a.triggers.data()) << "area " << a.areaId << " " << a.mapFile;
  }
}

}  // namespace
