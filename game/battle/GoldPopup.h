#pragma once
// The "Gold +N" popup's own motion: it drifts up from where it is shown and fades out before it is removed.
#include "engine/core/Component.h"

namespace game {

class GoldPopup : public engine::Component {
 public:
  float rise = 60;          // canvas units
  float seconds = 0.9f;
  float fadeAfter = 0.55f;  // seconds shown at full strength

  void OnCreate() override;
};

}  // namespace game
