// The battle scene's controls: the game speed, the two player settings, the fever and the three help panels.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceVibration.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/GameSettings.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/shared/SetShown.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

// Length of one merge buzz in milliseconds, passed to the device as it is.
constexpr int kBasicHapticMs = 50;

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

// Restoring a control fires no listener, so SetVolume is called by hand afterwards: without it the
// music source would not receive the stored volume. The listeners hold a handle and look the
// manager up at each call, so a control that outlives it calls nothing.
void GameManager::OnFirstFrame() {
  ShowSpeed();
  const GameSettings settings(world());
  const engine::Handle<GameManager> self(this);
  // Each control gets its stored value before it is listened to, so restoring it counts as no change.
  if (engine::Slider* slider = bgmVolumeSlider.get()) {
    slider->SetValueWithoutNotify(settings.MusicVolume());
    slider->onValueChanged.AddListener([self](float value) {
      if (GameManager* game = self.get()) game->SetVolume(value);
    });
    SetVolume(slider->value());
  } else {
    SetVolume(settings.MusicVolume());
  }
  // Read even when the scene has no toggle, because TriggerBasicHaptic goes by this flag alone.
  isHapticOn = settings.HapticOn();
  if (engine::Toggle* toggle = hapticToggle.get()) {
    toggle->SetIsOnWithoutNotify(isHapticOn);
    toggle->onValueChanged.AddListener([self](bool isOn) {
      if (GameManager* game = self.get()) game->OnToggleChanged(isOn);
    });
  }
}

void GameManager::ShowSpeed() {
  // An index outside the list, or an empty list, leaves the label as it was.
  if (currentSpeedIndex < 0 || currentSpeedIndex >= int(speedLevels.size())) return;
  SetText(speedText, fmt::format("{}x", speedLevels[size_t(currentSpeedIndex)]));
}

void GameManager::GameSpeedUp() {
  if (speedLevels.empty()) return;
  ++currentSpeedIndex;
  // With the levels 1, 1.5 and 2, index 2 steps to 3 and wraps to 0, so 2x goes back to 1x.
  if (currentSpeedIndex >= int(speedLevels.size())) currentSpeedIndex = 0;
  world().time.scale = speedLevels[size_t(currentSpeedIndex)];
  ShowSpeed();
}

void GameManager::SetVolume(float value) {
  // NaN would pass through the clamp unchanged, so any non-finite value becomes full volume first;
  // 1.4 becomes 1 and -0.2 becomes 0.
  const float volume = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 1.f;
  if (engine::AudioSource* music = bgmSource.get()) music->SetVolume(volume);
  GameSettings(world()).SetMusicVolume(volume);
}

void GameManager::OnToggleChanged(bool isOn) {
  isHapticOn = isOn;
  GameSettings(world()).SetHapticOn(isOn);
}

void GameManager::TriggerBasicHaptic() {
  if (!isHapticOn) return;
  if (auto* vibration = world().GetSystem<engine::DeviceVibration>()) vibration->Vibrate(kBasicHapticMs);
}

void GameManager::AddFeverSliderValue(float val) {
  if (isFever) return;
  currentFeverValue += val;
  // The gauge shows a share of the maximum: 20 out of 50 sets it to 0.4. Whatever overshoots the
  // maximum is dropped, since the fever's end resets the total to 0.
  if (engine::Slider* gauge = feverSlider.get()) gauge->SetValue(currentFeverValue / maxFeverValue);
  if (currentFeverValue >= maxFeverValue) FeverStart();
}

void GameManager::FeverStart() { StartRoutine(Cor_FeverStart()); }

engine::Routine GameManager::Cor_FeverStart() {
  isFever = true;
  engine::log::Info("피버 시작");
  // ToggleAutoMerge flips the state, so the state is checked before both calls; at the end, an
  // auto-merge the player switched off during the fever is not switched on again.
  if (MergeItemManager* board = MergeItemManager::instance.get(); board && !board->autoMergeEnabled) {
    board->ToggleAutoMerge();
    feverTurnedAutoMergeOn = true;
  }
  float elapsed = 0;
  // The gauge drains as time passes: 4 seconds into a 10-second fever it stands at 0.6. A
  // feverTime of 0 skips the loop and with it the division.
  while (elapsed < feverTime) {
    elapsed += time().delta;
    if (engine::Slider* gauge = feverSlider.get()) gauge->SetValue(1 - elapsed / feverTime);
    co_await engine::NextFrame{};
  }
  // A player who had auto-merge on before the fever keeps it.
  if (MergeItemManager* board = MergeItemManager::instance.get();
      board && board->autoMergeEnabled && feverTurnedAutoMergeOn)
    board->ToggleAutoMerge();
  feverTurnedAutoMergeOn = false;
  isFever = false;
  currentFeverValue = 0;
  if (engine::Slider* gauge = feverSlider.get()) gauge->SetValue(0);
  engine::log::Info("피버 종료");
}

// `shown` refers to the calling panel's own flag in the manager, so opening one panel does not use
// up the others.
void GameManager::ShowHelpPanelOnce(bool& shown, const engine::Handle<engine::GameObject>& panel) {
  if (shown) return;
  SetShown(panel, true);
  if (GuideManager* guide = GuideManager::instance.get()) guide->isGuidePanel = true;
  shown = true;
}

void GameManager::RetryGuidePanelActive() { ShowHelpPanelOnce(retryGuideActive, retryGuidePanel); }
void GameManager::BossGuidePanelActive() { ShowHelpPanelOnce(bossGuideActive, bossGuidePanel); }
void GameManager::TipGuidePanelActive() { ShowHelpPanelOnce(tipGuideActive, tipGuidePanel); }

}  // namespace game
