#pragma once
// Gives its object back to its pool a while after each enable, unless another user gave it back first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Returntopool : public engine::Component {
 public:
  std::string name;  // the pool its object returns to
  float time = 2;    // game seconds

  void OnEnabled() override;

 private:
  engine::Routine Cor_ReturnToPool();
};

}  // namespace game
