/*
 * Sets up a new hero and raises the hero's level from a fixed table. All state is in
 * g.PlayerState; LevelUpCheck picks the table row for the current level, stores its threshold in
 * NextLevelExp and compares that with Exp. Exp is not spent on a level, so it counts up across
 * levels until the last one.
 */
#include "platform/int16.h"
#include "rpg/progression.h"

#include <array>

#include "assets/font.h"
#include "game/game.h"
#include "platform/screen.h"
#include "platform/waits.h"
#include "screens/window.h"
#include "world/tile_view.h"

namespace {

struct LevelRow {
  int nextLevelExp, hpGain, attackGain, defenceGain;
};

// By the level the hero has now: the experience at which it is left, and the
// gains granted on leaving it.
constexpr std::array<LevelRow, kLastLevel - 1> kLevelTable = {{
    {100, 5, 2, 2},
    {200, 7, 4, 4},
    {300, 12, 6, 6},
    {450, 8, 8, 8},
    {700, 9, 10, 10},
    {1000, 7, 15, 16},
}};


void ShowLevelUpBox(Game& g, const LevelRow& gains) {
  RedrawScene(g);
  DrawWindow(g, 10, 10, 280, 150);
  DrawTextAt(g, "level up!", 15, 40, 10, 1);
  DrawTextAt(g, "Gained:", 14, 40, 20, 1);
  DrawTextAt(g, IntToText(gains.hpGain) + " HP.", 14, 40, 40, 1);
  DrawTextAt(g, IntToText(gains.attackGain) + " Strenght.", 14, 40, 50, 1);
  DrawTextAt(g, IntToText(gains.defenceGain) + " Defence", 14, 40, 60, 1);
  WaitSeconds(g, 1);
  WaitKey(g);
}

}  // namespace

void InitVars(Game& g) {
  g.Facing = kFacingLeft;
  g.StepFrame = 1;
  g.PlayerSpriteY = 97;
  g.FillerIsGrass = 0;
  PlayerRecord& p = g.PlayerState;
  p.WeaponName = "Fists";
  p.AttackStrength = 5;
  p.ArmourName = "Cloth";
  p.DefenceStrength = 2;
  g.AreaId = 1;
  p.Hp = 50;
  p.Mp = 20;
  p.Gold = 50;
  p.Exp = 1;
  p.Level = 1;
  g.MonsterHp = 0;
  p.MaxHp = 50;
  p.MaxMp = 20;
  // Needs Level and Exp set above. With Exp 1 against a threshold of 100 it grants nothing and
  // only fills in NextLevelExp.
  LevelUpCheck(g);
}

void RefreshForNextLevel(Game& g) {
  PlayerRecord& p = g.PlayerState;
  p.ForNextLevel = Add16(p.NextLevelExp, -p.Exp);
  // Exp 1 against a threshold of 2 keeps LevelUpCheck from ever granting a level past the last.
  if (p.Level == kLastLevel) {
    p.ForNextLevel = 1;
    p.NextLevelExp = 2;
    p.Exp = 1;
  }
}

void LevelUpCheck(Game& g) {
  RefreshForNextLevel(g);
  PlayerRecord& p = g.PlayerState;
  // Stands in when the level has no table row: the threshold stays as it is and the gains are
  // zero.
  LevelRow row{p.NextLevelExp, 0, 0, 0};
  if (p.Level >= 1 && p.Level < kLastLevel) {
    row = kLevelTable[static_cast<std::size_t>(p.Level - 1)];
    p.NextLevelExp = static_cast<std::int16_t>(row.nextLevelExp);
  }
  // One level per call: at level 1 with 250 Exp the hero becomes level 2 now, and the threshold of
  // 200 is met only on the next call.
  if (p.NextLevelExp <= p.Exp) {
    p.Hp = Add16(p.Hp, row.hpGain);
    p.MaxHp = Add16(p.MaxHp, row.hpGain);
    p.Level = Add16(p.Level, 1);
    p.AttackStrength = Add16(p.AttackStrength, row.attackGain);
    p.DefenceStrength = Add16(p.DefenceStrength, row.defenceGain);
    ShowLevelUpBox(g, row);
  }
}
