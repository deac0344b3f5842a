/*
 * Shows the hero's values with a small menu, and lets the player use healing items. StatusScreen
 * alternates between drawing the values and running the menu until Escape, opening InventoryScreen
 * or MagicBox in between. InventoryScreen works directly on g.PlayerState and is also called in
 * the middle of a battle, so it depends on nothing from the status window.
 */
#include "rpg/status_screen.h"

#include <array>
#include <string>

#include "assets/font.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "rpg/progression.h"
#include "screens/closing_screen.h"
#include "screens/window.h"
#include "world/tile_view.h"

namespace {

// The values run without a gap from Items to Quit, because the arrow keys step through them by
// adding or subtracting 1.
enum Selection { Items = 1, Magic = 2, Quit = 3 };

void Text(Game& g, const std::string& text, int colour, int x, int y) { DrawTextAt(g, text, colour, x, y, 1); }

void DrawStatus(Game& g) {
  DrawWindow(g, 10, 10, 289, 184);
  LevelUpCheck(g);  // a pending level is granted here, its box under the values
  // LevelUpCheck works out ForNextLevel before it changes the threshold and the level, so it is
  // computed again here. A hero just raised to level 7 also gets the last level's fixed values
  // before they are drawn.
  RefreshForNextLevel(g);
  const PlayerRecord& p = g.PlayerState;
  Text(g, "Name: " + p.Name, 2, 15, 15);
  Text(g, "Hp:" + IntToText(p.Hp) + "/" + IntToText(p.MaxHp), 12, 15, 30);
  Text(g, "Mp:" + IntToText(p.Mp) + "/" + IntToText(p.MaxMp), 12, 85, 30);
  Text(g, "Armour:" + p.ArmourName, 7, 15, 60);
  Text(g, "Attack  Strength: " + IntToText(p.AttackStrength), 7, 15, 75);
  Text(g, "Defence Strength: " + IntToText(p.DefenceStrength), 7, 15, 90);
  Text(g, "Level: " + IntToText(p.Level), 7, 15, 105);
  Text(g, "Exp:   " + IntToText(p.Exp), 15, 15, 120);
  Text(g, "For Next Level: " + IntToText(p.ForNextLevel), 15, 15, 135);
  Text(g, "Gold:  " + IntToText(p.Gold), 15, 15, 150);
  Text(g, "Items", 15, 190, 105);
  Text(g, "Magic", 15, 190, 115);
  Text(g, "Quit", 15, 190, 125);
}

}  // namespace

void StatusScreen(Game& g) {
  Waiting waiting(g);
  bool startedAgain = false;
  while (true) {
    DrawStatus(g);
    int selection = Items;
    std::string key;
    while (true) {
      // The three labels are redrawn after each key, the selected one in colour 9; the window
      // itself stays untouched.
      Text(g, "Items", selection == Items ? 9 : 15, 190, 105);
      Text(g, "Magic", selection == Magic ? 9 : 15, 190, 115);
      Text(g, "Quit", selection == Quit ? 9 : 15, 190, 125);
      key.clear();
      while (key.empty()) key = PollKey(g);
      if (key == kKeyEscape) {
        // The first window stays until the turn loop redraws; one opened
        // again after the inventory or the magic window is cleared here.
        if (startedAgain) RedrawScene(g);
        return;
      }
      // The selection wraps around: Down on Quit goes to Items, and Up on Items goes to Quit.
      if (key == kKeyDown) selection = selection == Quit ? Items : selection + 1;
      if (key == kKeyUp) selection = selection == Items ? Quit : selection - 1;
      if (key == kKeyEnter) break;
    }
    // ClosingScreen does not return, so the code below sees only Items or Magic.
    if (selection == Quit) ClosingScreen(g);
    RedrawScene(g);
    if (selection == Items) {
      InventoryScreen(g);
    } else {
      MagicBox(g);
      // MagicBox returns at once, so the wait here keeps its window on the screen.
      WaitKey(g);
      RedrawScene(g);
    }
    startedAgain = true;
  }
}

void InventoryScreen(Game& g) {
  Waiting waiting(g);
  PlayerRecord& p = g.PlayerState;
  while (true) {
    // Each item used brings the loop back here, so the counts and the offered choices are drawn
    // anew.
    RedrawScene(g);
    DrawWindow(g, 1, 1, 300, 190);
    Text(g, "INVENTORY", 9, 100, 5);
    DrawImage(g, 10, 20, BankImage(g, "Green"), RasterCopy);
    Text(g, "Green Herbs: " + IntToText(p.GreenHerbs), 15, 30, 20);
    DrawImage(g, 10, 30, BankImage(g, "red"), RasterCopy);
    Text(g, "Red Herbs: " + IntToText(p.RedHerbs), 15, 30, 30);
    DrawImage(g, 10, 40, BankImage(g, "blue"), RasterCopy);
    Text(g, "Blue Herbs: " + IntToText(p.BlueHerbs), 15, 30, 40);
    DrawImage(g, 10, 50, BankImage(g, "Poti"), RasterCopy);
    Text(g, "Red Potions: " + IntToText(p.RedPotions), 15, 30, 50);
    if (p.GreenHerbs >= 1) Text(g, "A) Use Green Herb", 15, 6, 70);
    if (p.RedHerbs >= 1) Text(g, "B) Use Red Herb", 15, 6, 80);
    if (p.BlueHerbs >= 1) Text(g, "C) Use Blue Herb", 15, 6, 90);
    if (p.RedPotions >= 1) Text(g, "E) Use Red Potion", 15, 6, 110);
    Text(g, "F) Exit", 15, 6, 120);
    bool used = false;
    while (!used) {
      const std::string key = PollKey(g);
      // The count is tested again with the key, since the letter of an item that is not offered
      // can still be pressed; it is then ignored and no count falls below zero.
      if (IsLetterKey(key, 'A') && p.GreenHerbs >= 1) {
        // Heals 10 points but not past MaxHp: with a maximum of 50, 30 becomes 40 and 45 becomes
        // 50.
        p.Hp = static_cast<std::int16_t>(p.Hp + 10 > p.MaxHp ? p.MaxHp : p.Hp + 10);
        --p.GreenHerbs;
        used = true;
      } else if (IsLetterKey(key, 'B') && p.RedHerbs >= 1) {
        // Cures the poison only; the hit points already lost stay lost.
        p.Poisoned = 0;
        --p.RedHerbs;
        used = true;
      } else if (IsLetterKey(key, 'C') && p.BlueHerbs >= 1) {
        p.Mp = p.MaxMp;
        --p.BlueHerbs;
        used = true;
      } else if (IsLetterKey(key, 'E') && p.RedPotions >= 1) {
        p.Hp = p.MaxHp;
        --p.RedPotions;
        used = true;
      } else if (IsLetterKey(key, 'F')) {
        RedrawScene(g);
        return;
      }
    }
  }
}

void MagicBox(Game& g) {
  DrawWindow(g, 1, 1, 300, 190);
  Text(g, "MAGIC", 3, 100, 5);
}
