/*
 * Runs the shop as a loop over one table of goods, which the menu, the key test and the sale all
 * read. HerbShop draws the shop, polls until a key names a good or E, then sells one piece or
 * refuses, and waits for a key before drawing afresh. Gold and the counts are changed directly in
 * the player record, so a sale stands as soon as it is made.
 */
#include "areas/herb_shop.h"
#include "platform/int16.h"

#include <array>
#include <cstdint>
#include <string>

#include "assets/font.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "screens/window.h"
#include "world/tile_view.h"

namespace {

struct Good {
  char key;  // upper case; lower case works alike
  std::string_view line;
  int lineY;
  int price;
  // Points to the good's counter in PlayerRecord, so one statement in HerbShop can sell any good
  // without a switch.
  std::int16_t PlayerRecord::*count;
  std::string_view picture;
  int pictureY;
  std::string_view soldMessage;
};

constexpr std::array<Good, 4> kGoods = {{
    {'A', " A) Green Herb 5g/Piece", 30, 5, &PlayerRecord::GreenHerbs, "Green", 31, " You Bought a piece of Green Herb "},
    {'B', " B) Red Herb 20g/Piece", 42, 20, &PlayerRecord::RedHerbs, "red", 43, " You Bought a piece of Red Herb "},
    {'C', " C) Blue Herb 15g/Piece", 52, 15, &PlayerRecord::BlueHerbs, "blue", 53, " You Bought a piece of Blue Herb "},
    {'D', " D) Red Potion 25g ", 62, 25, &PlayerRecord::RedPotions, "Poti", 63, " You Bought a Red Potion "},
}};

void DrawShop(Game& g) {
  RedrawScene(g);
  DrawWindow(g, 40, 20, 260, 190);
  DrawTextAt(g, " Gold:" + IntToText(g.PlayerState.Gold), 14, 43, 130, 1);
  for (const Good& good : kGoods) DrawTextAt(g, good.line, 15, 43, good.lineY, 1);
  DrawTextAt(g, " E) Nothing Please ", 15, 43, 72, 1);
  DrawTextAt(g, std::string(40, ' '), 15, 43, 92, 1);
  for (const Good& good : kGoods) DrawImage(g, 190, good.pictureY, BankImage(g, good.picture), RasterCopy);
}

}  // namespace

void HerbShop(Game& g) {
  Waiting waiting(g);
  while (true) {
    // Drawn again after each attempt, which removes the last message and shows the gold that is
    // left.
    DrawShop(g);
    const Good* chosen = nullptr;
    while (chosen == nullptr) {
      g.TurnKey = PollKey(g);
      for (const Good& good : kGoods) {
        if (IsLetterKey(g.TurnKey, good.key)) chosen = &good;
      }
      if (IsLetterKey(g.TurnKey, 'E')) {
        RedrawScene(g);
        return;
      }
    }
    PlayerRecord& p = g.PlayerState;
    std::string_view message = " Not Enough Money ";
    // An exact sum is enough: 25 gold buys the Red Potion and leaves 0, while 24 changes neither
    // gold nor count and keeps the refusal as the message.
    if (p.Gold >= chosen->price) {
      p.*(chosen->count) = static_cast<std::int16_t>(p.*(chosen->count) + 1);
      p.Gold = Add16(p.Gold, -chosen->price);
      message = chosen->soldMessage;
    }
    DrawTextAt(g, message, 15, 43, 92, 1);
    WaitKey(g);
  }
}
