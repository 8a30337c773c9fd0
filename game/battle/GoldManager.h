#pragma once
// The gold total and its counter.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class GoldManager : public engine::Component {
 public:
  static inline engine::Handle<GoldManager> instance;

  int currentGold = 0;
  engine::Handle<engine::Text> goldText;

  void UpdateGoldUI();

  void OnCreate() override;
};

}  // namespace game
