#pragma once
// The first-run guide's step number and the pause flags the rest of the game obeys.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class GuideManager : public engine::Component {
 public:
  static inline engine::Handle<GuideManager> instance;

  int currentGuideCount = 0;  // 0: no guide
  bool isGuide = false;
  bool isGuidePanel = false;
  bool isInfoMessage = false;

  // The temporary message shown when a game action completes a step; the caller runs it on a component of its
  // choice.
  engine::Routine Cor_ShowTempMessage(std::string message, float time);
  // The help panels' close binding: the battle goes on.
  void GuideFalse() { isGuidePanel = false; }

  void OnCreate() override;
};

}  // namespace game
