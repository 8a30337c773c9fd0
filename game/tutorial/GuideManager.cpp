#include "game/tutorial/GuideManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void GuideManager::OnCreate() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

engine::Routine GuideManager::Cor_ShowTempMessage(std::string message, float time) {
  // The message box and its continue button arrive with the guide's steps.
  engine::log::Info("{}", message);
  co_await engine::WaitRealSeconds{time};
}

}  // namespace game
