#pragma once
// The full-screen cover: every scene holding one opens covered and clears; the title scene covers the screen with
// it before changing scenes. A new fade replaces a running one.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class FadeManager : public engine::Component {
 public:
  // The last manager created; a later scene's manager takes it over.
  static inline engine::Handle<FadeManager> instance;

  engine::Handle<engine::Image> fadeImage;
  float fadeDuration = 1;  // game seconds per fade

  // Covers the screen (alpha 0 to 1).
  void FadeIn();
  // Reveals the screen (alpha 1 to 0).
  void FadeOut();
  // Covers, waits `waitTime` game seconds, reveals.
  void FadeInOut(float waitTime);
  // Keeps the image's colour.
  void SetAlpha(float alpha);

  void OnCreate() override;

 private:
  engine::Routine FadeRoutine(float from, float to);
  engine::Routine FadeInOutRoutine(float waitTime);
};

}  // namespace game
