/*
 * Credits gold and shows it: AddGold starts two routines, one for the delayed credit and its
 * sounds, one for the pickups, and puts up a popup at once. The routines run on the manager, so a
 * reward is still paid after the enemy that dropped it is destroyed.
 */
#include "game/battle/GoldManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/FormatNumber.h"

namespace game {

void GoldManager::OnCreate() {
  // Not kept across loads; a later manager takes the field over.
  instance = this;
  UpdateGoldUI();
}

std::string GoldManager::FormatNumber(float num) { return game::FormatNumber(num); }

int GoldManager::SaturatingAdd(int gold, int value) {
  // Added in 64 bits, since int overflow is undefined: 2147483647 + 1 stays at 2147483647.
  const int64_t sum = int64_t(gold) + int64_t(value);
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(sum);
}

void GoldManager::UpdateGoldUI() {
  if (engine::Text* text = goldText.get()) text->text = FormatNumber(float(currentGold));
}

void GoldManager::AddGold(int value, const engine::GameObject& pos) {
  // Copied now because the routine goes on spawning after the enemy is gone.
  const glm::vec3 spawnPos = pos.transform().position();
  StartRoutine(AddGoldDelay(value));
  StartRoutine(Cor_GoldSpawn(spawnPos));
  ShowPopup(value);
}

void GoldManager::ShowPopup(int value) {
  const engine::GameObject* popupTemplate = goldUI.get();
  engine::GameObject* parent = uiPos.get();
  // Without a template or parent only the popup is dropped; the credit is already under way.
  if (!popupTemplate || !parent) return;
  const int row = FreePopupRow();
  engine::GameObject& popup = world().Instantiate(*popupTemplate, parent);
  // Rows stack downward: row 0 sits at the parent's origin and row 2 two spacings below it.
  popup.transform().SetLocalPosition({0, -popupRowSpacing * float(row), 0});
  world().Destroy(popup, kPopupSeconds);
  // The handle empties when the popup is destroyed, which frees the row without any bookkeeping.
  popupRows_[size_t(row)] = {popup.handle(), time().realTime};
  if (engine::Text* label = popup.GetComponentInChildren<engine::Text>(true))
    label->text = "Gold +" + FormatNumber(float(value));
}

// The topmost row whose popup is gone; with every row taken, the oldest popup makes way.
int GoldManager::FreePopupRow() {
  for (int row = 0; row < kPopupRows; ++row)
    if (!popupRows_[size_t(row)].popup) return row;
  int oldest = 0;
  // The strict comparison keeps the upper row when two popups are equally old.
  for (int row = 1; row < kPopupRows; ++row)
    if (popupRows_[size_t(row)].shownAt < popupRows_[size_t(oldest)].shownAt) oldest = row;
  // Every handle is filled here, since the first loop returns on an empty one. The caller then
  // overwrites the row.
  world().Destroy(*popupRows_[size_t(oldest)].popup);
  return oldest;
}

engine::Routine GoldManager::AddGoldDelay(int value) {
  co_await engine::WaitSeconds{kCreditDelay};
  // The total is read after the wait, so rewards that overlap all add up.
  currentGold = SaturatingAdd(currentGold, value);
  UpdateGoldUI();
  for (int i = 0; i < kPickups; ++i) {
    // The pitch is drawn even without sound, so the random sequence does not depend on the audio.
    const float pitch = random().Range(1.f, 1.2f);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(transform().position(), "골드", pitch, 1);
    co_await engine::WaitSeconds{kPickupInterval};
  }
}

engine::Routine GoldManager::Cor_GoldSpawn(glm::vec3 spawnPos) {
  // Same count and interval as the sounds, but without the credit delay, so the first pickup is
  // ahead of the first sound.
  for (int i = 0; i < kPickups; ++i) {
    ObjectPool::SpawnFromPool("Gold", spawnPos);
    co_await engine::WaitSeconds{kPickupInterval};
  }
}

}  // namespace game
