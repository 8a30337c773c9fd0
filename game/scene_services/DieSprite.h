#pragma once
// A killed enemy's picture flung up and spun away; its pool's delayed return takes it back.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class DieSprite : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::SpriteRenderer> rbSprite;

  void SpriteDie(engine::SpriteRef sprite, float scale);
};

}  // namespace game
