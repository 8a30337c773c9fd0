#pragma once
// The tutorial's pause flags, as the battle reads them: while any is set enemies neither advance nor start attacks
// and the turret holds its fire.
#include "game/tutorial/GuideManager.h"

namespace game {

inline bool BattlePaused() {
  const GuideManager* guide = GuideManager::instance.get();
  return guide && (guide->isGuide || guide->isGuidePanel || guide->isInfoMessage);
}

}  // namespace game
