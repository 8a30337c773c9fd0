#include "game/battle/Player.h"

#include "game/battle/GoldManager.h"
#include "game/save/SaveManager.h"
#include "game/shared/Reach.h"

namespace game {

void Player::OnCreate() {
  // The save and gold managers are created before the turret, so both are there to read and write.
  SaveManager* save = Reach(SaveManager::instance, "SaveManager");
  const PlayerData data = save ? save->Load() : PlayerData{};
  attackPower = data.attackPower;
  attackCooldown = data.attackCooldown;
  currentHp = data.maxHp;
  maxHp = data.maxHp;
  if (GoldManager* gold = Reach(GoldManager::instance, "GoldManager")) {
    gold->currentGold = data.gold;
    gold->UpdateGoldUI();
  }
  StatUIUpdate();
}

void Player::StatUIUpdate() {}

}  // namespace game
