#pragma once
// The gold total and its counter, and the payout of a killed enemy's reward: a "Gold +" popup at once, five gold
// pickups flying from the kill to the counter, and the credit with five gold sounds 0.8 s later.
#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class GoldManager : public engine::Component {
 public:
  static inline engine::Handle<GoldManager> instance;
  static constexpr float kCreditDelay = 0.8f;
  static constexpr int kPickups = 5;
  static constexpr float kPickupInterval = 0.1f;
  static constexpr float kPopupSeconds = 1;
  // Popups of quick kills take rows under one another instead of printing over each other.
  static constexpr int kPopupRows = 3;

  int currentGold = 0;
  // Scene data.
  engine::Handle<engine::Text> goldText;
  engine::Handle<engine::GameObject> uiPos;  // the popups are shown under it
  engine::Handle<engine::GameObject> goldUI;  // the popup template, with a text label in itself or a child
  float popupRowSpacing = 56;  // canvas units from one row of popups to the next, downwards

  // Pays a reward for a kill at `pos`, whose position is read now.
  void AddGold(int value, const engine::GameObject& pos);
  void UpdateGoldUI();
  static std::string FormatNumber(float num);
  // currentGold + value, held within the 32-bit range instead of wrapping around.
  static int SaturatingAdd(int gold, int value);

  void OnCreate() override;

 private:
  engine::Routine AddGoldDelay(int value);
  engine::Routine Cor_GoldSpawn(glm::vec3 spawnPos);
  void ShowPopup(int value);
  int FreePopupRow();

  struct PopupRow {
    engine::Handle<engine::GameObject> popup;
    double shownAt = 0;
  };
  std::array<PopupRow, kPopupRows> popupRows_;
};

}  // namespace game
