// Quest flags kept by the area scripts; set once, never cleared in a run.
#pragma once

#include <cstdint>

struct AreaState {
  std::int16_t MapBought = 0;
  std::int16_t BridgeNoticeShown = 0;
  std::int16_t SecondBridgeNoticeShown = 0;
};
