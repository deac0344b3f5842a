/*
 * Runs turn-based fights, from the random encounter to victory, flight or death. RunBattle repeats
 * one pass: DrawTurnStart repaints the window and applies poison, a key picks the action, then
 * hero and monster trade random blows. The monster's remaining hit points live in g.MonsterHp and
 * the hero's in g.PlayerState, so they outlast each repaint. Victory pays the reward and returns
 * to the map or ends the demo; DeathSequence never returns, but leaves by throwing
 * NewGameAfterDeath through the running battle.
 */
#include "platform/int16.h"
#include "rpg/battle.h"

#include <array>
#include <string>

#include "assets/font.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "rpg/progression.h"
#include "rpg/status_screen.h"
#include "screens/closing_screen.h"
#include "screens/message_box.h"
#include "screens/title_screen.h"
#include "screens/window.h"
#include "world/tile_view.h"

namespace {

// One row of the monster table. The rows are constant: a battle copies hp into g.MonsterHp and
// wears that down. strength is the bound of the attack roll, not a fixed damage, and poisonDamage
// is charged at the start of a pass to a hero who is already poisoned.
struct Monster {
  std::string_view name;
  int hp, strength;
  bool canPoison;
  int poisonDamage;
  bool canBeFled;
  int rewardGold, rewardExp;
};

// Monster numbers start at 1, so monster 4, the Giant Snake, is index 3. Victory tests for the
// number 4, and EncounterCheck draws only 1 or 2, so the order of the rows matters.
constexpr std::array<Monster, 4> kMonsters = {{
    {"Dark Bat", 10, 3, false, 0, true, 5, 10},
    {"Dead Worker", 20, 6, false, 0, true, 10, 15},
    {"Legione", 15, 10, false, 0, true, 25, 20},
    {"Giant Snake", 90, 30, true, 4, false, 250, 100},
}};


void Line(Game& g, const std::string& text, int x, int y, int colour = 15) { DrawTextAt(g, text, colour, x, y, 1); }

// After the death screen the title menu runs again. Its new game starts from
// the new-game record (the name is typed anew; the quest flags are kept), and
// the interrupted battle does not resume: play goes on in the first town.
[[noreturn]] void StartAgainAfterDeath(Game& g) {
  // The two quest flags must be copied before the old record is overwritten. InitVars comes before
  // TitleScreen because the title menu sets only the hero's name and loads the town, and leaves
  // the starting values to InitVars.
  PlayerRecord fresh;
  fresh.HasKey = g.PlayerState.HasKey;
  fresh.SnakeSlain = g.PlayerState.SnakeSlain;
  g.PlayerState = fresh;
  InitVars(g);
  TitleScreen(g, 0);
  throw NewGameAfterDeath{};
}

[[noreturn]] void DeathSequence(Game& g) {
  Waiting waiting(g);
  SetScreenMode(g, ModeGraphics256);
  ClearScreen(g);
  SeedRandom(g, ClockSeconds(g));
  g.Facing = kFacingDown;
  // The red curtain closes from both sides; the tempo commands pace it.
  for (int i = 1; i <= 150; ++i) {
    // The left line moves right from x 1 and the right one left from x 299; both reach x 150 on
    // the last step.
    DrawLine(g, i, 1, i, 200, 4);
    DrawLine(g, 300 - i, 1, 300 - i, 200, 4);
    for (int k = 0; k < 230; ++k) PlayMusic(g, "t255");
  }
  DrawTextAt(g, "You have Died", 16, 20, 40, 3);
  DrawPlayer(g);
  // Only the space bar goes on; other keys are read and dropped.
  while (PollKey(g) != " ") {
  }
  StartAgainAfterDeath(g);
}

void DrawTurnStart(Game& g, const Monster& monster) {
  RedrawScene(g);
  DrawWindow(g, 1, 1, 300, 190);
  FloodFill(g, 10, 10, 0, 0);
  PlayerRecord& p = g.PlayerState;
  if (p.Poisoned == 1) {
    // Poison bites on every pass, also on the one after a visit to the inventory. Monsters with
    // poisonDamage 0 show the warning but cost nothing; the snake takes 4.
    p.Hp = Add16(p.Hp, -monster.poisonDamage);
    Line(g, "Poisoned!", 260, 180, 5);
  }
  // Tested before the values are drawn, so poison alone can kill: 3 hit points less 4 gives -1,
  // and the hero dies before choosing an action.
  if (p.Hp <= 0) DeathSequence(g);
  Line(g, "Name:     " + p.Name, 15, 15);
  Line(g, "Hp:       " + IntToText(p.Hp), 15, 25);
  Line(g, "Strength: " + IntToText(p.AttackStrength), 15, 35);
  Line(g, "Defence:  " + IntToText(p.DefenceStrength), 15, 45);
  Line(g, "Gold:     " + IntToText(p.Gold), 15, 55);
  Line(g, "Exp:      " + IntToText(p.Exp), 15, 65);
  Line(g, "1) Fight", 15, 90);
  Line(g, "2) Run", 15, 100);
  Line(g, "3) Use", 15, 110);
  Line(g, "4) Cast", 15, 120);
  Line(g, std::string(monster.name) + " attack!", 15, 140);
}

// A random whole number below n that is never negative.
int Roll(Game& g, int n) {
  const int r = RandomBelow(g, n);
  return r < 0 ? 0 : r;
}

[[noreturn]] void EndOfTheDemo(Game& g) {
  RedrawScene(g);
  MessageBox(g, {{"You have completed this demo!!..", kBoxRow1}}, 2);
  WaitKey(g);
  ClosingScreen(g);
}

void Victory(Game& g, int monsterNumber, const Monster& monster) {
  PlayerRecord& p = g.PlayerState;
  g.RewardGold = static_cast<std::int16_t>(monster.rewardGold);
  g.RewardExp = static_cast<std::int16_t>(monster.rewardExp);
  if (monsterNumber == 4) p.SnakeSlain = 1;
  Line(g, "You Killed the Monster!", 15, 160);
  Line(g, "You get " + IntToText(g.RewardGold) + " Gold and Gain " + IntToText(g.RewardExp) + " Experience", 15, 170);
  p.Gold = Add16(p.Gold, g.RewardGold);
  p.Exp = Add16(p.Exp, g.RewardExp);
  // Runs after Exp has grown, so the reward can raise the level at once, though by one level at
  // most.
  LevelUpCheck(g);
  WaitKey(g);
  if (p.SnakeSlain == 1) EndOfTheDemo(g);
  RedrawScene(g);
}

}  // namespace

void EncounterCheck(Game& g) {
  SeedRandom(g, ClockSeconds(g));
  // The generator is already reseeded at this point; returning any earlier would leave it unseeded
  // in the other areas.
  if (g.AreaId != 4) return;
  if (RandomBelow(g, 35) != 5) return;
  RunBattle(g, RandomBelow(g, 2) + 1);
}

void RunBattle(Game& g, int monsterNumber) {
  Waiting waiting(g);
  // monsterNumber must be 1 to 4, as the index is not checked.
  const Monster& monster = kMonsters[static_cast<std::size_t>(monsterNumber - 1)];
  g.MonsterHp = static_cast<std::int16_t>(monster.hp);
  PlayerRecord& p = g.PlayerState;
  while (true) {
    DrawTurnStart(g, monster);
    std::string key;
    while (true) {
      key = PollKey(g);
      if (key == "1") break;
      // Against a monster that cannot be fled the key is simply ignored and polling goes on.
      if (key == "2" && monster.canBeFled) {
        RedrawScene(g);
        return;
      }
      if (key == "3") break;
    }
    if (key == "3") {
      // Using items takes no turn: the monster does not strike.
      InventoryScreen(g);
      continue;
    }
    // A roll stays below the strength: the starting strength of 5 gives at most 4 damage, and 0 is
    // a possible blow.
    const int blow = Roll(g, p.AttackStrength);
    Line(g, "You hit him for " + IntToText(blow) + " Damage", 130, 25);
    g.MonsterHp = Add16(g.MonsterHp, -blow);
    // A slain monster does not strike back, since the battle ends before its attack is rolled.
    if (g.MonsterHp <= 0) {
      Victory(g, monsterNumber, monster);
      return;
    }
    const int attack = Roll(g, monster.strength);
    const int defence = Roll(g, p.DefenceStrength);
    // Defence can cancel a blow but never heals: attack 2 against defence 1 costs 1 point, attack
    // 1 against defence 4 costs 0.
    const int hit = attack - defence < 0 ? 0 : attack - defence;
    Line(g, "It hit's you for " + IntToText(hit) + " Damage", 130, 35);
    // One chance in 40, independent of whether the blow did damage. The poison first bites when
    // the next pass begins.
    if (monster.canPoison && RandomBelow(g, 40) + 1 == 5) {
      Line(g, "You Have Been Poisoned", 130, 45, 5);
      p.Poisoned = 1;
    }
    p.Hp = Add16(p.Hp, -hit);
    if (p.Hp <= 0) {
      p.Hp = 0;
      WaitSeconds(g, 1);
      DeathSequence(g);
    }
    ReadKeyChar(g);
  }
}
