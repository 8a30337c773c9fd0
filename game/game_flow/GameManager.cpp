#include "game/game_flow/GameManager.h"

#include "engine/core/World.h"

namespace game {

void GameManager::OnCreate() {
  // A later controller takes the field over.
  instance = this;
  world().time.targetFrameRate = 60;
}

}  // namespace game
