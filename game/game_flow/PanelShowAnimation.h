#pragma once
// A stage panel's entrance: each time it is shown it fades in and springs to full size, so "hide, then show
// again" replays it; a panel given a show time hides itself again after it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class PanelShowAnimation : public engine::Component {
 public:
  float startScale = 0.6f;
  float popSeconds = 0.35f;
  float fadeSeconds = 0.2f;
  // Real seconds before the panel hides itself; 0 keeps it up until the game hides it.
  float showSeconds = 0;
  // A panel that pulses while it is up (the boss warning) rather than resting at full size.
  bool pulse = false;

  void OnEnabled() override;

 private:
  engine::Routine HideLater();
};

}  // namespace game
