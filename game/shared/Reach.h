#pragma once
// Managers are reached through their static `instance`; one missing from the scene must not crash the game, so a
// call through a missing one is skipped with an error naming it.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace game {

template <typename T>
T* Reach(const engine::Handle<T>& instance, std::string_view managerName) {
  if (T* manager = instance.get()) return manager;
  engine::log::Error("❌ {}.instance 가 없습니다: 호출을 건너뜁니다", managerName);
  return nullptr;
}

}  // namespace game
