#include "platform/web/screen_keys.h"

#include <array>
#include <utility>

#include "platform/keyboard.h"

namespace {

// The game's routines that read keys of their own, and those keys. A routine
// that waits for any key (WaitKey) or only for the pad's keys needs none.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kScreenKeys{{
    {"RunBattle", "1234"},         // Fight, Run, Use, Cast
    {"InventoryScreen", "abcef"},  // the herbs, the potion, Exit
    {"HerbShop", "abcde"},         // the four goods, Nothing
    {"AskYesNo", "yn"},
}};

}  // namespace

ScreenInput ScreenInputFor(std::span<const std::string_view> waiting) {
  if (waiting.empty()) return {};
  const std::string_view innermost = waiting.back();
  if (innermost == kInputLineRoutine) return {true, {}};
  for (const auto& [routine, keys] : kScreenKeys) {
    if (routine == innermost) return {false, keys};
  }
  return {};
}
