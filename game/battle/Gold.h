#pragma once
// One pooled gold pickup: jumps out of the kill position, then chases the gold counter's anchor, shrinking, until
// its pool's delayed return takes it back.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class Gold : public engine::Component {
 public:
  static constexpr float kJumpSeconds = 0.4f;
  static constexpr float kJumpHeight = 0.5f;
  static constexpr float kChaseRate = 10;  // fraction of the way per second, at most all of it in a frame

  bool jumping() const { return isJumping; }
  engine::GameObject* chased() const { return target.get(); }

  void OnEnabled() override;
  void OnFrame() override;

 private:
  engine::Routine JumpThenFollow();

  engine::Handle<engine::GameObject> target;  // the gold counter's anchor
  glm::vec3 jumpTarget{0};
  bool isJumping = true;
  glm::vec3 initialScale{2, 2, 2};
  glm::vec3 targetScale{0.08f, 0.08f, 0.08f};
};

}  // namespace game
