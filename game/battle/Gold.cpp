/*
 * Moves one gold pickup through two phases: a short arc to a random nearby point, then a shrinking
 * chase of the counter's anchor. Enabling the object restarts both, so a reused pickup begins
 * afresh.
 */
#include "game/battle/Gold.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/game_flow/GameManager.h"

namespace game {

void Gold::OnEnabled() {
  // Undoes the shrinking of an earlier chase.
  transform().SetLocalScale(initialScale);
  GameManager* game = GameManager::instance.get();
  if (game && game->goldUIPos)
    target = game->goldUIPos;
  else
    engine::log::Warning("Gold: GameManager 또는 goldUIPos가 없습니다!");
  engine::Random& rng = random();
  glm::vec2 offset = rng.InsideUnitCircle();
  const float length = glm::length(offset);
  // Reduced to a bare direction, so the distance drawn next alone sets how far the jump goes.
  offset = length > 0.00001f ? offset / length : glm::vec2(0);
  const float distance = rng.Range(0.5f, 2.f);
  // Measured from the current position, so the pickup must be placed before it is enabled.
  jumpTarget = transform().position() + glm::vec3(offset.x * distance, offset.y * distance, 0);
  jumpTarget.y += rng.Range(0.3f, 0.8f);
  StartRoutine(JumpThenFollow());
}

engine::Routine Gold::JumpThenFollow() {
  // Holds OnFrame back, or the chase would move the pickup during the arc.
  isJumping = true;
  float t = 0;
  const glm::vec3 start = transform().position();
  while (t < 1) {
    t += time().delta / kJumpSeconds;
    // The arc uses the unclamped t, so the last frame may dip a little below the straight line.
    const glm::vec3 along = glm::mix(start, jumpTarget, std::clamp(t, 0.f, 1.f));
    transform().SetPosition(along + glm::vec3(0, kJumpHeight * std::sin(glm::pi<float>() * t), 0));
    co_await engine::NextFrame{};
  }
  isJumping = false;
}

void Gold::OnFrame() {
  const engine::GameObject* anchor = target.get();
  if (isJumping || !anchor) return;
  // At a delta of 0.02 it covers 0.2 of the remaining way.
  const float f = std::clamp(time().delta * kChaseRate, 0.f, 1.f);
  transform().SetPosition(glm::mix(transform().position(), anchor->transform().position(), f));
  transform().SetLocalScale(glm::mix(transform().localScale(), targetScale, f));
}

}  // namespace game
