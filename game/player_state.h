// The hero's record and the battle's shared values.
#pragma once

#include <cstdint>
#include <string>

// The numbers are signed 16-bit, so none can hold more than 32767.
struct PlayerRecord {
  std::string Name;  // as typed, in the PC character set
  std::int16_t Hp = 0;
  std::int16_t MaxHp = 0;
  std::int16_t Mp = 0;
  std::int16_t MaxMp = 0;
  std::int16_t AttackStrength = 0;
  std::int16_t DefenceStrength = 0;
  std::string WeaponName;
  std::string ArmourName;
  std::int16_t Level = 0;
  std::int16_t Exp = 0;
  std::int16_t NextLevelExp = 0;
  std::int16_t ForNextLevel = 0;
  std::int16_t Gold = 0;
  std::int16_t GreenHerbs = 0;
  std::int16_t RedHerbs = 0;
  std::int16_t BlueHerbs = 0;
  std::int16_t RedPotions = 0;
  std::int16_t Poisoned = 0;
  std::int16_t HasKey = 0;
  std::int16_t SnakeSlain = 0;
};

// A base of Game, so the battle values are reached on the game itself, as g.MonsterHp, and the
// hero's through g.PlayerState. A field of the same name in another base would make that access
// ambiguous.
struct RpgState {
  PlayerRecord PlayerState;
  std::int16_t MonsterHp = 0;
  std::int16_t RewardGold = 0;
  std::int16_t RewardExp = 0;
};
