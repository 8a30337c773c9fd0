#pragma once
// A damage number rising along its own up axis; its pool's delayed return takes it back.
#include "engine/core/Component.h"

namespace game {

class DamageText : public engine::Component {
 public:
  float moveSpeed = 1;  // units per second

  void OnFrame() override;
};

}  // namespace game
