/*
 * Dresses a pooled body in the given sprite and scale, then pushes and spins it at random.
 */
#include "game/scene_services/DieSprite.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void DieSprite::SpriteDie(engine::SpriteRef sprite, float scale) {
  if (engine::SpriteRenderer* renderer = rbSprite.get()) renderer->sprite = std::move(sprite);
  transform().SetLocalScale(glm::vec3(scale));
  engine::Random& rng = random();
  glm::vec3 direction;
  direction.x = rng.Range(-1.f, 1.f);
  // Never below 0.5, so the push always has an upward part however x and z fall.
  direction.y = rng.Range(0.5f, 1.5f);
  direction.z = rng.Range(-1.f, 1.f);
  const float length = glm::length(direction);
  // Brought to unit length so that strength alone sets the size of the push, between 20 and 26.
  direction = length > 0.00001f ? direction / length : glm::vec3(0);
  const float strength = rng.Range(20.f, 26.f);
  glm::vec3 torque;
  torque.x = rng.Range(-100.f, 100.f);
  torque.y = rng.Range(-100.f, 100.f);
  torque.z = rng.Range(-100.f, 100.f);
  if (engine::Rigidbody* body = rb.get()) {
    body->AddForce(direction * strength);
    body->AddTorque(torque);
  }
}

}  // namespace game
