#include "game/battle/Bat.h"

#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/shared/Reach.h"

namespace game {

void Bat::Attack() {
  Enemy::Attack();
  // The damage lands even when the lunge was refused (the bat died in the frame its cooldown ended).
  GameManager* game = Reach(GameManager::instance, "GameManager");
  if (Player* turret = game ? game->playerScript.get() : nullptr) turret->TakeDamage(attackPower);
}

}  // namespace game
