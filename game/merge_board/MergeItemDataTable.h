#pragma once
// The abilities items gain by merging. Element k of each table is the value at level k + 2: level 1 takes its
// ability from the item template.
#include <vector>

namespace game {

struct MergeItemDataTable {
  std::vector<float> attackPowerUpgradeIncrease;  // attack-power bonus while equipped
  std::vector<float> hpUpgradeIncrease;           // HP bonus while equipped
  // Percent of the turret's attack power added on top of it; a level past the end uses the last element.
  std::vector<float> boomDamageUpgradeIncrease;
  std::vector<float> hpHealUpgradeIncrease;                     // percent of the turret's maximum HP
  std::vector<float> attackSpeedPotiondurationUpgradeIncrease;  // seconds the attack-speed buff lasts
};

}  // namespace game
