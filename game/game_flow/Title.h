#pragma once
// The title scene's controller: the start button leads, once, through the screen cover and the loading panel into
// the battle scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

class Title : public engine::Component {
 public:
  static constexpr float kCoverSeconds = 1.5f;    // game seconds before the loading panel shows
  static constexpr float kLoadingSeconds = 3.0f;  // game seconds of loading panel before the battle scene

  engine::Handle<engine::GameObject> loadingPanel;
  // Set within the first press, so a second press while the start runs is ignored.
  bool isStart = false;

  // The start button's binding.
  void StartGame();

  void OnFirstFrame() override;

 private:
  engine::Routine Cor_StartGame();
};

}  // namespace game
