#pragma once
// The battle scene's controller: the scene references and flags that many parts of the game share.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameSettings.h"
#include "game/shared/MergeItemType.h"

namespace game {

class GameManager : public engine::Component {
 public:
  static inline engine::Handle<GameManager> instance;
  static constexpr const char* HAPTIC_PREF_KEY = GameSettings::kHapticKey;

  engine::Handle<Player> playerScript;
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::Image> mergeField;
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> plusPanel;  // drop-to-use hint
  engine::Handle<engine::GameObject> plusImage;
  engine::Handle<engine::GameObject> goldUIPos;  // anchor near the gold counter
  engine::Handle<engine::Text> speedText;
  engine::Handle<engine::Text> distanceText;
  engine::Handle<engine::ParticleSystem> skillPaticle;
  std::vector<float> speedLevels{1, 1.5f, 2};
  int currentSpeedIndex = 0;
  engine::Handle<engine::GameObject> healVolume;
  engine::Handle<engine::GameObject> attackSpeedVolume;
  engine::Handle<engine::GameObject> attackSpeedEffect;
  engine::Handle<engine::GameObject> HitVolume;
  engine::Handle<engine::Slider> attackSpeedSlider;
  engine::Handle<engine::GameObject> upgradeUIPanel;
  engine::Handle<engine::Image> upgradePanelIcon;
  engine::Handle<engine::Text> abilityText;
  engine::Handle<engine::Text> upgradeText;
  engine::SpriteRef swordSprite;
  engine::SpriteRef heartSprite;
  engine::Handle<engine::Slider> feverSlider;
  float maxFeverValue = 0;
  float currentFeverValue = 0;
  float feverTime = 0;
  bool isFever = false;
  engine::Handle<engine::GameObject> bossMergeField;
  engine::Handle<engine::GameObject> mergeFieldGo;
  engine::Handle<engine::GameObject> reloadFalseUI;
  engine::Handle<engine::PressEvents> reloadBtnPressEvents;
  bool isSkillActive = false;
  engine::Handle<engine::GameObject> bossShield;
  bool bossShieldActive = false;
  engine::Handle<engine::Text> bossSkillCountText;
  engine::Handle<engine::GameObject> bossShieldItemTemplate;
  std::vector<engine::Handle<engine::GameObject>> bossShieldItemPos;  // where the copies go, with their rotation
  std::vector<engine::Handle<engine::GameObject>> spawnedBossItems;
  engine::Handle<engine::AudioSource> bgmSource;
  engine::AudioClipPtr stageBGM;
  engine::AudioClipPtr BossBGM;
  engine::Handle<engine::Slider> bgmVolumeSlider;
  engine::Handle<engine::Toggle> hapticToggle;
  bool isHapticOn = true;
  bool retryGuideActive = false;
  bool bossGuideActive = false;
  bool tipGuideActive = false;
  engine::Handle<engine::GameObject> retryGuidePanel;
  engine::Handle<engine::GameObject> bossGuidePanel;
  engine::Handle<engine::GameObject> tipGuidePanel;
  engine::RoutineHandle fieldRoutine;
  engine::RoutineHandle abilityAnimRoutine;
  engine::RoutineHandle activeRoutine;
  std::map<MergeItemType, float> statTimers;
  float activeAttackSpeedVal = 0;

  // Equip bonus of an item landing in a slot (or the gain of a merge inside one): HP raises both current and max
  // HP, attack power the attack power; other kinds change nothing. `level` is not read.
  void ApplyStatUpgrade(MergeItemType type, int level, float value);
  // Takes an equip bonus off again; HP never drops below 0 nor above the new maximum. `level` is not read.
  void RemoveStatUpgrade(MergeItemType type, int level, float value);
  // The upgrade panel for a rise or a fall: icon, and a count from the old figure to the new one.
  void UpgradePanel(engine::SpriteRef sprite, float baseability, float newability, float upgradeValue);
  void UpgradePanel_Down(engine::SpriteRef sprite, float baseability, float newability, float decreaseValue);
  // A lasting change from a used item; a heal never goes past the maximum HP.
  void StatUpgrade(MergeItemType itemType, float val);
  // A timed buff of `duration` game seconds. A second one of the same kind while it runs lengthens it (attack
  // speed) or keeps the longer time left (others) and never stacks the bonus: the larger one applies.
  void ApplyStatUpgrades(MergeItemType itemType, float val, float duration);

  // Shows `go` for `time` game seconds. One timed display runs at a time: a new one cuts the last one short.
  void ActivateForSeconds(engine::GameObject* go, float time);
  // A floating damage number at the hit object, 2 units nearer the camera.
  void SpawnDamageText(float damage, const engine::GameObject& pos);
  // Flips the merge field over to the boss merge field, with fresh shield items on it; the spawn button stops.
  void MergeFieldChange();
  // Flips the boss merge field back to the merge field; does nothing unless a boss skill is running.
  void MergeFieldReChange();
  void KillFieldTweens();
  // The last swap started was toward the boss merge field.
  bool bossFieldUp() const { return bossFieldUp_; }
  // Takes the shield off the turret; its flag goes with its picture, so the two never disagree.
  void HideBossShield();
  // Fades out, switches to the boss or the stage track and fades back in to the music slider's volume.
  void BGMChange(bool isBoss);

  // ---- Speed, settings, fever and help panels (GameManagerControls.cpp) ----
  // The speed button: 1x, 1.5x, 2x and round again.
  void GameSpeedUp();
  // The music slider: the music's volume, kept as "BGMVolume".
  void SetVolume(float value);
  // The vibration toggle, kept as "HapticEnabled".
  void OnToggleChanged(bool isOn);
  void TriggerBasicHaptic();
  // Fills the fever gauge; a full gauge starts the fever. Ignored while a fever runs.
  void AddFeverSliderValue(float val);
  void FeverStart();
  // Each help panel opens the first time in a run of the battle scene and holds the battle until it is closed.
  void RetryGuidePanelActive();
  void BossGuidePanelActive();
  void TipGuidePanelActive();
  static std::string FormatNumber(float num);

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  engine::Routine AbilityIncreaseAnim(float baseability, float newability, float upgradeValue);
  engine::Routine AbilityDecreaseAnim(float baseability, float newability, float decreaseValue);
  // Counts `current` toward the target in `direction` (+1 or -1), writing both texts after each step.
  engine::Routine CountAbility(float baseability, float newability, float change, int direction);
  void ShowUpgradePanel(engine::SpriteRef sprite);
  engine::Routine Cor_FeverStart();
  void ShowSpeed();
  void ShowHelpPanelOnce(bool& shown, const engine::Handle<engine::GameObject>& panel);
  engine::Routine Cor_StatTimer(MergeItemType itemType, float val);
  float TimeLeft(MergeItemType itemType) const;
  // The turret, or none with an error: every stat change needs it.
  Player* Turret() const;
  engine::Routine Cor_ActivateForSeconds(engine::Handle<engine::GameObject> go, float time);
  engine::Routine ChangeFieldRoutine();
  engine::Routine ReChangeFieldRoutine();

  // Set when a fever switched auto-merge on, so its end leaves a player's own auto-merge alone.
  bool feverTurnedAutoMergeOn = false;
  engine::Handle<engine::GameObject> activeObject;  // what the running timed display shows
  bool bossFieldUp_ = false;
};

}  // namespace game
