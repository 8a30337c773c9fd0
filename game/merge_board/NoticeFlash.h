#pragma once
// A board notice (board full, level cap) that pops up each time it is shown and hides itself a moment later, so
// "hide, then show again" replays it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class NoticeFlash : public engine::Component {
 public:
  float showSeconds = 1.2f;  // real seconds, so a faster game does not cut the notice short
  float popScale = 0.85f;

  void OnEnabled() override;

 private:
  engine::Routine HideLater();
};

}  // namespace game
