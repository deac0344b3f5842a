// Area 3, the second town "Ayer": the herb shop's counter, the book of herbs,
// the map seller and the map display, the ferryman, the townsfolk and the way out.
#include "areas/area_parts.h"
#include "areas/arrivals.h"
#include "areas/herb_shop.h"
#include "areas/minimap.h"
#include "areas/script_helpers.h"
#include "assets/font.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/int16.h"
#include "platform/screen.h"
#include "platform/waits.h"
#include "screens/window.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

// The seller's text names the 50g by itself, so a new price has to be changed there too.
constexpr int kMapPrice = 50;

// Fixes the colour and the left edge, so that the page's lines differ only in text and height. A
// line beside a picture takes the picture's own y, as both use 35 for the Green Herb.
void Page(Game& g, std::string_view text, int y) { DrawTextAt(g, text, 15, 15, y, 1); }

void BookOfHerbsPage(Game& g) {
  DrawWindow(g, 10, 10, 265, 192);
  DrawTextAt(g, "            Book Of Herbs.", 2, 15, 15, 1);
  // Each herb's picture first, then its text, whose leading blanks leave room for it.
  DrawImage(g, 15, 35, BankImage(g, "Green"), RasterCopy);
  Page(g, "    The Green Herb is good at Heal wounds.", 35);
  Page(g, "Its used to make healing potions.", 45);
  DrawImage(g, 15, 65, BankImage(g, "red"), RasterCopy);
  Page(g, "    The Red Herb helps poisoned people.", 65);
  Page(g, "It works against: Snake bites ect.", 75);
  Page(g, "Dont use it when you are not Poisoned!", 85);
  DrawImage(g, 15, 105, BankImage(g, "blue"), RasterCopy);
  Page(g, "    The Blue Herb Gives you", 105);
  Page(g, "Magic points when needed.", 115);
  DrawImage(g, 15, 135, BankImage(g, "yellow"), RasterCopy);
  Page(g, "    The Yellow herb is not an quite", 135);
  Page(g, "common Herb. It can only be found in", 145);
  Page(g, "the deepest forest's. If you eat an ", 155);
  Page(g, "Yellow Herb you will go Berserk for ", 165);
  Page(g, "a limited time and will lose HeltPoints! ", 175);
}

void Ferryman(Game& g) {
  MessageBoxWait(g, {{"I cant escort anyone right now.", kBoxRow1}, {"Im waiting for a gobling worker", kBoxWideRow2},
                     {"to get the gold to me.", kBoxWideRow3}});
}

// A question turned down ends the turn's script with the view redrawn.
ScriptFlow HerbShopCounter(Game& g) {
  MessageBox(g, {{"Do you want to Buy Anything?", kBoxRow1}, {"Y/N", kBoxRow2}});
  if (!AskYesNo(g)) {
    RedrawScene(g);
    return ScriptFlow::End;
  }
  // The question box needs no redraw first, since HerbShop starts by redrawing the scene. It
  // returns with the E that closed it in TurnKey instead of the space bar, so no later talk
  // trigger fires this turn.
  HerbShop(g);
  return ScriptFlow::Continue;
}

ScriptFlow BookOfHerbs(Game& g) {
  MessageBox(g, {{"Book Of Herbs.", kBoxRow1}, {"Do you want to read?", kBoxRow2}, {"Y/N ?", kBoxLowRow3}});
  if (!AskYesNo(g)) {
    RedrawScene(g);
    return ScriptFlow::End;
  }
  // Removes the question box first, because BookOfHerbsPage paints only its own window over
  // whatever is there.
  RedrawScene(g);
  BookOfHerbsPage(g);
  WaitKey(g);
  RedrawScene(g);
  return ScriptFlow::Continue;
}

ScriptFlow MapSeller(Game& g) {
  MessageBox(g, {{"I can sell you the Map of ", kBoxRow1}, {"Diderov for 50g! ", kBoxRow2},
                 {"Do you want to buy Y/N ?", kBoxLowRow3}});
  if (!AskYesNo(g)) {
    RedrawScene(g);
    return ScriptFlow::End;
  }
  RedrawScene(g);
  // Exactly 50 gold is enough and leaves 0; with 49 the refusal is shown and neither the gold nor
  // MapBought changes, so the hero can come back and ask again.
  if (g.PlayerState.Gold < kMapPrice) {
    MessageBox(g, {{"You dont have enough money!", kBoxRow1}});
    // The refusal is shown without a key wait or a redraw, so it stays on screen after the script
    // has ended.
    return ScriptFlow::End;
  }
  g.PlayerState.Gold = Add16(g.PlayerState.Gold, -kMapPrice);
  // Makes MapNotBought false, which takes the seller's trigger out of play, so the map cannot be
  // paid for twice.
  g.MapBought = 1;
  MessageBox(g, {{"Thank you! ", kBoxRow1}});
  return ScriptFlow::Continue;
}

void MapDisplay(Game& g) {
  // The window has to come first: OverworldMinimap sets no pixel for tiles without a colour of
  // their own, and there the window shows through. Its rows 1 to 53 fall on y 101 to 153, within
  // the window's 10 to 190.
  DrawWindow(g, 10, 10, 260, 190);
  OverworldMinimap(g);
}

// Each redraw clears the box just read before the next one opens. The last box has none after it,
// so the view is not restored here.
void WorriedVillager(Game& g) {
  MessageBoxWait(g, {{"Strange...", kBoxRow1}});
  RedrawScene(g);
  MessageBoxWait(g, {{"Very Strange...", kBoxRow1}});
  RedrawScene(g);
  MessageBoxWait(g, {{"I havent heard of the goblin", kBoxRow1}, {"workers for weeks!", kBoxWideRow2},
                     {"They should visit the town ", kBoxWideRow3}, {"every veek. ", kBoxWideRow4}});
  RedrawScene(g);
  MessageBoxWait(g, {{"I hope they are well in", kBoxRow1}, {"the gold caves!", kBoxWideRow2}});
}

bool MapNotBought(const Game& g) { return g.MapBought == 0; }

// The arrival view (42, 0) is one row and one column off the overworld's town entrance at (43, 1),
// so the hero does not go straight back in.
const Destination kToOverworld{kOverworldArea, "", arrival::kFromSecondTown, false};

}  // namespace

std::span<const Trigger> SecondTownTriggers() {
  using enum TriggerKind;
  // Built once, on the first call, and kept for the rest of the program, so the returned span
  // stays valid. The shop, the book and the seller are stored without Do because they can end the
  // list when the hero declines.
  static const std::vector<Trigger> triggers = {
      {.kind = Talk, .label = "herb shop", .at = YX(2, -6), .action = HerbShopCounter},
      {.kind = Exit, .label = "exit", .at = YX(24, 16), .exitTo = kToOverworld},
      {.kind = Exit, .label = "exit", .at = YX(24, 17), .exitTo = kToOverworld},
      {.kind = Talk, .label = "book of herbs", .at = YX(8, 10), .action = BookOfHerbs},
      {.kind = Talk, .label = "map seller", .at = YX(4, 5), .condition = MapNotBought, .action = MapSeller},
      {.kind = Talk, .label = "map display", .at = YX(8, 4), .action = Do(MapDisplay)},
      {.kind = Talk, .label = "silent townsman", .at = YX(6, 4),
       .action = ShowBox({{".............", kBoxRow1}, {".............", kBoxRow2}})},
      {.kind = Talk, .label = "silent townsman", .at = YX(6, 10),
       .action = ShowBox({{"..............", kBoxRow1}, {"..............", kBoxRow2}})},
      {.kind = Talk, .label = "ferryman", .at = YX(20, -3), .action = Do(Ferryman)},
      {.kind = Talk, .label = "ferryman", .at = YX(21, -4), .action = Do(Ferryman)},
      {.kind = Talk, .label = "town sign", .at = YX(20, 18), .action = ShowBoxAndWait({{"Town of Ayer", kBoxRow1}})},
      {.kind = Talk, .label = "worried villager", .at = YX(20, 11), .action = Do(WorriedVillager)},
  };
  return triggers;
}

