#include "game/battle/GoldManager.h"

#include "game/shared/FormatNumber.h"

namespace game {

void GoldManager::OnCreate() {
  // Not kept across loads; a later manager takes the field over.
  instance = this;
  UpdateGoldUI();
}

void GoldManager::UpdateGoldUI() {
  if (engine::Text* text = goldText.get()) text->text = FormatNumber(float(currentGold));
}

}  // namespace game
