/*
 * Carries one board item from its pop-in through presses and drags to the drop that settles what
 * becomes of it: merged, put in a slot, used, left lying or sent back. Contact callbacks fill
 * overlappingItems during a drag, and OnDragEnd takes the nearest of them as the merge partner.
 * startPos is the place a refused drop returns to, so moves and merges on the board rewrite it.
 * Picture, ability and cap follow from kind and level and must be worked out again after a level
 * change. The manager's mergeItemList supplies the other items for highlights and hints.
 */
#include "game/merge_board/MergeItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DeviceVibration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/EquipSlot.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/CameraShake.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/Reach.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

constexpr float kPopInSeconds = 0.6f;
constexpr float kRestDelaySeconds = 0.5f;
constexpr float kPunchSeconds = 0.15f;
constexpr float kDraggedAlpha = 0.8f;
constexpr float kDimmedAlpha = 0.3f;
constexpr int kMergeBullets = 3;

bool IsUsable(MergeItemType type) { return !IsEquipment(type); }

glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }

// The result points into the manager's own vector, so it holds only while the manager lives and
// that vector is not resized. A value matching no case ends in null, which callers must test for.
const std::vector<ItemData>* ItemDataArrayOf(const MergeItemManager& manager, MergeItemType type) {
  switch (type) {
    case MergeItemType::AttakPower: return &manager.attackPowerItemData;
    case MergeItemType::HP: return &manager.hpItemData;
    case MergeItemType::Boom: return &manager.boomItemData;
    case MergeItemType::AttackSpeedPotion: return &manager.attackSpeedItemData;
    case MergeItemType::HpHeal: return &manager.hpHealItemData;
    case MergeItemType::BossShield: return &manager.bossShieldItemData;
  }
  return nullptr;
}

}  // namespace

bool MergeItem::Live(const MergeItem* item) {
  return item && !item->isDestroying() && !item->gameObject().isDestroying();
}

glm::vec2 MergeItem::AnchoredPosition() const {
  const engine::RectTransform* rect = itemRect.get();
  return rect ? rect->anchoredPosition() : XY(transform().localPosition());
}

void MergeItem::SetAnchoredPosition(glm::vec2 position) {
  if (engine::RectTransform* rect = itemRect.get()) rect->SetAnchoredPosition(position);
}

void MergeItem::HidePlusPanel() const {
  if (GameManager* game = Reach(GameManager::instance, "GameManager"))
    if (engine::GameObject* plus = game->plusPanel.get()) plus->SetActive(false);
}

// ---- Start-up, data, ability and cap ----

void MergeItem::OnCreate() {
  itemRect = GetComponent<engine::RectTransform>();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// The manager writes level after Instantiate returns, and this step reads it for the picture, the
// ability and the cap.
void MergeItem::OnFirstFrame() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  image = GetComponent<engine::Image>();
  if (GameManager* game = Reach(GameManager::instance, "GameManager")) {
    // An item fills in the shared canvas when none is set, since OnDragMove needs its scale
    // factor. Without a merge field mergeFieldRect stays empty, and IsInsideMergeField then
    // answers true.
    if (!game->canvas) game->canvas = gameObject().GetComponentInParent<engine::Canvas>(true);
    if (engine::Image* field = game->mergeField.get()) mergeFieldRect = field->rectTransform();
  }

  // Must be read before the scale is set to zero below. Press, release and merge tweens aim at
  // this value or a multiple of it, so a zero taken here would keep the item invisible.
  originalScale = transform().localScale();
  const glm::vec3 local = transform().localPosition();
  transform().SetLocalPosition({local.x, local.y, 0});

  transform().SetLocalScale(glm::vec3(0));
  engine::Tweens::Scale(transform(), originalScale, kPopInSeconds).SetEase(engine::Ease::OutBack);

  if (const ItemData* data = GetItemDataForTypeAndLevel(mergeItemType, level)) {
    if (engine::Image* picture = image.get())
      picture->sprite = data->itemSprite;
    else if (engine::SpriteRenderer* sprite = spriteRenderer.get())
      sprite->sprite = data->itemSprite;
  }
  // Goes before CheckMaxLevelUI because it raises a level below 1 to 1, and the cap test and the
  // label must see the corrected value.
  InitAbilityByLevel();
  CheckMaxLevelUI();
  StartRoutine(SetInitialPositionDelayed());
}

const ItemData* MergeItem::GetItemDataForTypeAndLevel(MergeItemType type, int level) {
  MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  // Level 1 is element 0. Levels below 1 are refused before the subtraction, which would otherwise
  // become a huge unsigned index. With five entries, level 5 reads element 4 and level 6 gives
  // null.
  if (!manager || level < 1) return nullptr;
  const std::vector<ItemData>* data = ItemDataArrayOf(*manager, type);
  if (!data || size_t(level - 1) >= data->size()) return nullptr;
  return &(*data)[size_t(level - 1)];
}

// Leaves the old ability in place when the manager, the player a bomb needs or a table entry is
// missing. It reads the current level, so MergeWith calls it after raising the level.
void MergeItem::InitAbilityByLevel() {
  if (level < 1) level = 1;
  MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  if (!manager) return;
  const MergeItemDataTable& table = manager->itemIncreaseData;
  const std::vector<float>* perLevel = nullptr;
  switch (mergeItemType) {
    case MergeItemType::AttakPower: perLevel = &table.attackPowerUpgradeIncrease; break;
    case MergeItemType::HP: perLevel = &table.hpUpgradeIncrease; break;
    case MergeItemType::AttackSpeedPotion: perLevel = &table.attackSpeedPotiondurationUpgradeIncrease; break;
    case MergeItemType::HpHeal: perLevel = &table.hpHealUpgradeIncrease; break;
    case MergeItemType::Boom: {
      GameManager* game = Reach(GameManager::instance, "GameManager");
      const Player* player = game ? game->playerScript.get() : nullptr;
      if (!player) return;
      // A snapshot: the bomb learns of a later change of the turret's attack power at its next call here.
      const float attack = player->attackPower;
      const std::vector<float>& extra = table.boomDamageUpgradeIncrease;
      // An empty table has to leave here, because size() - 1 below would wrap around. At level 1
      // the index level - 2 would wrap in the same way.
      if (level == 1 || extra.empty()) {
        ability = attack;
      } else {
        // With two elements, level 3 reads element 1, and level 4, whose index would be 2, is held
        // at element 1 too. An attack of 50 with an extra of 20 gives 50 + 50 * 20 / 100 = 60.
        const size_t index = std::min(size_t(level - 2), extra.size() - 1);
        ability = attack + attack * extra[index] / 100;
      }
      return;
    }
    case MergeItemType::BossShield: return;
  }
  // Past the end of its table an item keeps the ability it had: the template's at level 1.
  if (perLevel && level >= 2 && size_t(level - 2) < perLevel->size()) ability = (*perLevel)[size_t(level - 2)];
}

int MergeItem::LevelCapOf(MergeItemType type) {
  switch (type) {
    case MergeItemType::Boom:
    case MergeItemType::AttackSpeedPotion:
    case MergeItemType::HpHeal: return kUsableMaxLevel;
    case MergeItemType::BossShield: return kBossShieldMaxLevel;
    case MergeItemType::AttakPower:
    case MergeItemType::HP: break;
  }
  const StageManager* stage = Reach(StageManager::instance, "StageManager");
  if (stage && !stage->stageDataList.empty()) return stage->CurrentStageAsset().mergeItemMaxLevel;
  return kEquipmentBadgeLevel;
}

// Refreshes the stored maxLevel that the merge checks compare with. The field starts at 0, so
// until this has run an item of level 1 counts as capped and refuses to merge.
void MergeItem::CheckMaxLevelUI() {
  maxLevel = LevelCapOf(mergeItemType);
  // With a stage cap of 7, equipment at level 5 already shows the badge while maxLevel stays 7, so
  // it can still merge to levels 6 and 7.
  const bool atCap = level >= maxLevel || (IsEquipment(mergeItemType) && level >= kEquipmentBadgeLevel);
  engine::Text* label = levelText.get();
  if (atCap) {
    if (engine::GameObject* badge = maxUI.get()) badge->SetActive(true);
    if (IsUsable(mergeItemType) && label) label->gameObject().SetActive(false);
  } else {
    if (engine::GameObject* badge = maxUI.get()) badge->SetActive(false);
    if (label) label->gameObject().SetActive(true);
  }
  if (label) label->text = std::to_string(level);
}

// A drag or fly-back outranks a flight target, because a refused drop ends at startPos. An item
// whose startPos is (0, 0) and which is held at (200, 50) is reported at (0, 0).
glm::vec2 MergeItem::RestingPosition() const {
  if (isDragging || returnRoutine.running()) return startPos;
  if (flightTarget) return *flightTarget;
  return AnchoredPosition();
}

engine::Routine MergeItem::SetInitialPositionDelayed() {
  co_await engine::WaitSeconds{kRestDelaySeconds};
  startPos = AnchoredPosition();
}

// ---- Merging ----

void MergeItem::TryMergeWith(engine::Handle<MergeItem> otherHandle) {
  // Serves both a drop and the auto-merge: this item survives where it is and the other is
  // consumed. A partner that is already going is ignored, a cap shows a notice, and a mismatch
  // flies back.
  HidePlusPanel();
  MergeItem* other = otherHandle.get();
  if (!Live(other)) return;
  // Comes before the comparison of kinds, so a capped item dropped on a different one stays where
  // it was let go instead of flying back. One capped item of the two is enough.
  if (level >= maxLevel || other->level >= other->maxLevel) {
    engine::log::Info("[병합불가] {} 아이템은 이미 최대 레벨({})입니다.", ToString(mergeItemType), maxLevel);
    if (MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager"))
      if (engine::GameObject* notice = manager->maxLevelMergeItemUI.get()) {
        notice->SetActive(false);
        notice->SetActive(true);
      }
    startPos = AnchoredPosition();
    return;
  }
  if (level != other->level || mergeItemType != other->mergeItemType) {
    FlyBack();
    return;
  }
  // While a tutorial message is up nothing merges, and nothing may look as if it had: no shake, no burst, no
  // bullets. The dropped item stays where it was released.
  if (const GuideManager* guide = GuideManager::instance.get(); guide && guide->isInfoMessage) return;
  // From here on the other item is being destroyed and must not be touched. The effects that
  // follow use this item's own position.
  MergeWith(*other);
  if (CameraShake* shake = CameraShake::instance.get()) shake->Shake(0.02f, 0.05f);
  MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  if (manager) manager->SpanwnEffect(gameObject());
  const glm::vec3 at = transform().position();
  // The integer range leaves out its upper end, so each bullet draws MergeBullet1, MergeBullet2 or
  // MergeBullet3 by itself, and the same name may come up more than once.
  for (int i = 0; i < kMergeBullets; ++i)
    ObjectPool::SpawnFromPool("MergeBullet" + std::to_string(random().Range(1, 4)), at, glm::quat(1, 0, 0, 0));
  // Every merge the player makes fills the fever gauge by one.
  if (GameManager* game = GameManager::instance.get()) game->AddFeverSliderValue(1);
}

// Expects a partner of the same kind and level, which TryMergeWith tests and this method does not.
// The tutorial and cap tests are repeated, so a call under either condition leaves both items
// unchanged.
void MergeItem::MergeWith(MergeItem& other) {
  GuideManager* guide = GuideManager::instance.get();
  if ((guide && guide->isInfoMessage) || level >= maxLevel) return;
  if (guide && guide->currentGuideCount == 1)
    guide->ShowTempMessage("Merging items unleashes a Merge Attack!", 1);

  const glm::vec2 p = AnchoredPosition();
  ++level;
  if (engine::Text* label = levelText.get()) label->text = std::to_string(level);

  if (AudioManager* audio = AudioManager::instance.get()) {
    const glm::vec3 at = transform().position();
    audio->PlaySound(at, "머지", random().Range(1.f, 1.2f), 1);
    audio->PlaySound(at, "머지2", 1, 1);
    audio->PlaySound(at, "장착소리1", random().Range(1.f, 1.2f), 1);
  }
  if (const GameManager* game = GameManager::instance.get(); game && game->isHapticOn)
    if (auto* vibration = world().GetSystem<engine::DeviceVibration>()) vibration->Vibrate(kMergeVibrationMs);

  // The tween may finish after the item is gone, so its callback keeps a handle and looks the item
  // up again instead of holding a bare pointer.
  engine::Handle<MergeItem> self(this);
  // Aims at twice originalScale, not twice the current scale, so merges in quick succession do not
  // add up. Growing and shrinking take 0.15 seconds each.
  engine::Tweens::Scale(transform(), originalScale * 2.f, kPunchSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self] {
        if (MergeItem* item = self.get())
          engine::Tweens::Scale(item->transform(), item->originalScale, kPunchSeconds).SetEase(engine::Ease::OutBack);
      });

  // No sprite-picture fallback here: an item without a UI image keeps the picture it had.
  if (const ItemData* data = GetItemDataForTypeAndLevel(mergeItemType, level))
    if (engine::Image* picture = image.get()) picture->sprite = data->itemSprite;
  InitAbilityByLevel();
  CheckMaxLevelUI();

  startPos = p;
  SetAnchoredPosition(p);

  MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  if (manager) manager->SpanwnEffect(gameObject());
  if (CameraShake* shake = CameraShake::instance.get()) shake->Shake(0.02f, 0.05f);

  // Taken off the list ahead of the destruction, so the purchase limit and the shown count drop at
  // once: with 20 items listed before, UIUpdate below counts 19.
  if (manager) std::erase(manager->mergeItemList, engine::Handle<MergeItem>(&other));
  world().Destroy(other.gameObject());
  if (manager) manager->UIUpdate();
}

engine::Routine MergeItem::ReturnToStart() {
  const glm::vec2 start = AnchoredPosition();
  float elapsed = 0;
  while (elapsed < kReturnSeconds) {
    elapsed += time().delta;
    // Read anew every step: a drop elsewhere may have moved the resting place meanwhile.
    SetAnchoredPosition(start + (startPos - start) * std::clamp(elapsed / kReturnSeconds, 0.f, 1.f));
    co_await engine::NextFrame{};
  }
  SetAnchoredPosition(startPos);
}

// Two fly-backs at once would both write the position. The kept handle also lets RestingPosition
// see that one is running and lets OnDragBegin stop it.
void MergeItem::FlyBack() {
  StopRoutine(returnRoutine);
  returnRoutine = StartRoutine(ReturnToStart());
}

// ---- Pointer ----

void MergeItem::OnPress(engine::PointerEventData&) {
  engine::Tweens::Scale(transform(), originalScale * dragScale, scaleDuration).SetEase(engine::Ease::OutBack);
  if (mergeItemType == MergeItemType::BossShield) return;
  MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  if (!manager) return;
  manager->ItemInfo(this);
  if (engine::GameObject* info = manager->itemInfoUI.get()) info->SetActive(true);
  CheckInfoRotation();
}

void MergeItem::CheckInfoRotation() {
  const engine::RectTransform* field = mergeFieldRect.get();
  const MergeItemManager* manager = MergeItemManager::instance.get();
  engine::GameObject* info = manager ? manager->itemInfoUI.get() : nullptr;
  if (!field || !info) return;
  const auto corners = field->GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right. With x at 1 and 5 the centre is 3, so
  // an item at 4 gets the mirrored panel, and so does one exactly at 3.
  const float centreX = (corners[0].x + corners[2].x) * 0.5f;
  // On the right half the panel is mirrored so it opens toward the board's middle; its labels are turned again
  // inside it so they read normally.
  const glm::quat turn =
      transform().position().x < centreX ? glm::quat(1, 0, 0, 0) : engine::Transform::FromEuler({0, 180, 0});
  info->transform().SetLocalRotation(turn);
  for (engine::Text* label : info->GetComponentsInChildren<engine::Text>(true))
    label->transform().SetLocalRotation(turn);
}

void MergeItem::OnRelease(engine::PointerEventData&) {
  engine::Tweens::Scale(transform(), originalScale, scaleDuration).SetEase(engine::Ease::OutBack);
  if (MergeItemManager* manager = MergeItemManager::instance.get())
    if (engine::GameObject* info = manager->itemInfoUI.get()) info->SetActive(false);
}

void MergeItem::OnDragBegin(engine::PointerEventData&) {
  isDragging = true;
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = kDraggedAlpha;
    // Raycasts pass through the item while it is held, so the pointer can reach what lies under
    // it. EndDrag has to turn them on again or the item could not be picked up.
    group->blocksRaycasts = false;
  }
  gameObject().SetAsLastSibling();
  StopRoutine(returnRoutine);
  HighlightMergeableItems();
  // The three kinds named here turn the panel on and the others turn it off. That is why the equip
  // branch of OnDragEnd can return without hiding it.
  if (GameManager* game = Reach(GameManager::instance, "GameManager"))
    if (engine::GameObject* plus = game->plusPanel.get())
      plus->SetActive(mergeItemType == MergeItemType::Boom || mergeItemType == MergeItemType::AttackSpeedPotion ||
                      mergeItemType == MergeItemType::HpHeal);
}

void MergeItem::HighlightMergeableItems() {
  MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  if (!manager) return;
  const std::vector<engine::Handle<MergeItem>> mergeable = manager->GetMergeableItems(this);
  for (const auto& handle : manager->mergeItemList) {
    MergeItem* item = handle.get();
    if (!Live(item)) continue;
    engine::CanvasGroup* group = item->GetComponent<engine::CanvasGroup>();
    if (!group) group = &item->gameObject().AddComponent<engine::CanvasGroup>();
    const bool partner = item == this || std::find(mergeable.begin(), mergeable.end(), handle) != mergeable.end();
    group->alpha = partner ? 1.f : kDimmedAlpha;
  }
}

void MergeItem::OnDragMove(engine::PointerEventData& data) {
  // A forced release has already ended this drag; the finger's later moves belong to nothing.
  if (!isDragging) return;
  const GameManager* game = Reach(GameManager::instance, "GameManager");
  const engine::Canvas* canvas = game ? game->canvas.get() : nullptr;
  // Pointer movement comes in screen pixels and the rect is laid out in canvas units: at a scale
  // factor of 2, a move of 10 pixels shifts the item by 5 units.
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  // Screen y points down, the rect's y up.
  SetAnchoredPosition(AnchoredPosition() + glm::vec2(data.delta.x, -data.delta.y) / scale);

  const bool inside = IsInsideMergeField();
  // wasOutsideField remembers the side of the previous move, so StartBoomTargeting is called once
  // per crossing of the field's edge rather than on each move.
  if (mergeItemType == MergeItemType::Boom) {
    if (inside && wasOutsideField) StartBoomTargeting(false);
    if (!inside && !wasOutsideField) StartBoomTargeting(true);
    wasOutsideField = !inside;
  }
  UpdatePlusImageScale();
  UpdateMergeTrueUI(inside);
  if (MergeItemManager* manager = MergeItemManager::instance.get())
    if (engine::GameObject* info = manager->itemInfoUI.get()) info->SetActive(false);
}

bool MergeItem::IsInsideMergeField() const {
  // A missing field counts as inside, so a drop then merges or stays put and is not taken for a
  // use on the battle field. A position exactly on the edge counts as outside.
  const engine::RectTransform* field = mergeFieldRect.get();
  if (!field) return true;
  const auto corners = field->GetWorldCorners();
  const glm::vec3 p = transform().position();
  return p.x > corners[0].x && p.x < corners[2].x && p.y > corners[0].y && p.y < corners[2].y;
}

void MergeItem::UpdatePlusImageScale() {
  const GameManager* game = Reach(GameManager::instance, "GameManager");
  if (!game || !game->plusPanel) return;
  engine::GameObject* icon = game->plusImage.get();
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!icon || !canvas || !canvas->viewCamera()) return;
  const glm::vec2 item = XY(canvas->WorldToScreen(transform().position()));
  const glm::vec2 target = XY(canvas->WorldToScreen(icon->transform().position()));
  // Nearness in screen pixels: 600 or more gives 0 and a goal scale of 1, 350 gives 0.5 and 1.4,
  // and 100 or less gives 1 and 1.8.
  const float t = std::clamp((600.f - glm::distance(item, target)) / 500.f, 0.f, 1.f);
  const float goal = 1 + 0.8f * t;
  const glm::vec3 now = icon->transform().localScale();
  // Each move closes a share of the remaining gap, 16 percent at a frame time of 0.016 seconds.
  // The clamp keeps a frame longer than 0.1 seconds from passing the goal.
  const float step = std::clamp(10 * time().delta, 0.f, 1.f);
  icon->transform().SetLocalScale(now + (glm::vec3(goal) - now) * step);
}

// Goes through the whole list on each move, not just the item beneath, so that a hint goes out
// once the dragged item has left its partner.
void MergeItem::UpdateMergeTrueUI(bool isInsideField) {
  const MergeItemManager* manager = Reach(MergeItemManager::instance, "MergeItemManager");
  if (!manager) return;
  const glm::vec3 here = transform().position();
  bool partnerUnder = false;
  for (const auto& handle : manager->mergeItemList) {
    MergeItem* other = handle.get();
    if (!Live(other) || other == this) continue;
    engine::GameObject* hint = other->mergeTrueEffect.get();
    if (!hint) continue;
    bool show = false;
    if (other->mergeItemType == mergeItemType && other->level == level && isInsideField) {
      if (const engine::RectTransform* rect = other->itemRect.get()) {
        const auto corners = rect->GetWorldCorners();
        show = here.x > corners[0].x && here.x < corners[2].x && here.y > corners[0].y && here.y < corners[2].y;
      }
    }
    if (hint->activeSelf() != show) hint->SetActive(show);
    partnerUnder = partnerUnder || show;
  }
  // The partner's ring lies under the dragged item; the same ring on the dragged item, drawn above it, shows the
  // merge is ready.
  if (engine::GameObject* own = mergeTrueEffect.get(); own && own->activeSelf() != partnerUnder)
    own->SetActive(partnerUnder);
}

void MergeItem::EndDrag() {
  isDragging = false;
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = 1;
    group->blocksRaycasts = true;
  }
  ResetItemAlphas();
  if (const MergeItemManager* manager = MergeItemManager::instance.get())
    for (const auto& handle : manager->mergeItemList)
      if (MergeItem* item = handle.get(); Live(item))
        if (engine::GameObject* hint = item->mergeTrueEffect.get()) hint->SetActive(false);
  if (engine::GameObject* own = mergeTrueEffect.get()) own->SetActive(false);
}

void MergeItem::ResetItemAlphas() {
  const MergeItemManager* manager = MergeItemManager::instance.get();
  if (!manager) return;
  for (const auto& handle : manager->mergeItemList)
    if (MergeItem* item = handle.get(); Live(item))
      if (auto* group = item->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
}

void MergeItem::OnDragEnd(engine::PointerEventData&) {
  if (!isDragging) return;  // ended by a forced release
  // A bomb let go anywhere but in use leaves no enemy marked.
  struct MarksOff {
    // A destructor does this so that it runs on each return below. Resetting wasOutsideField makes
    // the next drag start as if inside the field.
    MergeItem& item;
    bool used = false;
    ~MarksOff() {
      if (!used && item.mergeItemType == MergeItemType::Boom) item.StartBoomTargeting(false);
      item.wasOutsideField = false;
    }
  } marks{*this};
  // At guide steps 1 and 4 a drop goes on only over an item of equal kind and level, or when a
  // usable item is let go outside the field. A level 1 HP item dropped on an empty spot flies
  // back, where at other steps it would stay.
  if (const GuideManager* guide = GuideManager::instance.get();
      guide && (guide->currentGuideCount == 1 || guide->currentGuideCount == 4)) {
    MergeItem* target = GetClosestOverlappingItem();
    targetItem = target;
    const bool goesOn = (target && target->mergeItemType == mergeItemType && target->level == level) ||
                        (IsUsable(mergeItemType) && !IsInsideMergeField());
    if (!goesOn) {
      EndDrag();
      FlyBack();
      HidePlusPanel();
      return;
    }
  }
  EndDrag();

  if (!IsInsideMergeField() && IsEquipment(mergeItemType)) {
    // Canvas units, so the reach means the same on every screen.
    const engine::Canvas* canvas = engine::Canvas::ForObject(gameObject());
    auto toCanvas = [&](glm::vec3 p) { return canvas ? XY(canvas->transform().InverseTransformPoint(p)) : XY(p); };
    const glm::vec2 here = toCanvas(transform().position());
    EquipSlot* nearest = nullptr;
    // Starting from the reach makes it the limit as well: of slots at distances 140, 110 and 90
    // the last wins, and a slot at exactly 130 is not taken.
    float best = kSlotReach;
    for (EquipSlot* slot : world().FindObjectsOfType<EquipSlot>()) {
      if (!slot->isActiveAndEnabled()) continue;
      const float d = glm::distance(here, toCanvas(slot->transform().position()));
      if (d < best) {
        best = d;
        nearest = slot;
      }
    }
    if (nearest) {
      nearest->EquipItem(*this);
      return;
    }
  }

  // Equipment dropped outside the field with no slot in reach comes here too, so an overlapping
  // item is tried as a merge partner before the fly-back.
  MergeItem* target = GetClosestOverlappingItem();
  targetItem = target;
  if (target) {
    TryMergeWith(targetItem);
    return;
  }
  if (IsInsideMergeField()) {
    startPos = AnchoredPosition();
    HidePlusPanel();
    return;
  }
  HidePlusPanel();
  if (IsEquipment(mergeItemType)) {
    FlyBack();
  } else {
    // Set before the use, because MarksOff would otherwise take the marks off the enemies a
    // dropped bomb has picked.
    marks.used = true;
    UseOnBattlefield();
  }
}

// Contacts whose item is being destroyed are passed over, and null means no live one is left. Of
// two equally near items the one touched first wins, since a later one must be strictly nearer.
MergeItem* MergeItem::GetClosestOverlappingItem() const {
  MergeItem* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const glm::vec2 here = AnchoredPosition();
  for (const auto& handle : overlappingItems) {
    MergeItem* other = handle.get();
    if (!Live(other)) continue;
    const float d = glm::distance(other->AnchoredPosition(), here);
    if (d < best) {
      best = d;
      closest = other;
    }
  }
  return closest;
}

// ---- Contacts ----

void MergeItem::OnContactBegin2D(engine::BoxCollider2D& other) {
  MergeItem* item = other.GetComponent<MergeItem>();
  if (!item || item == this) return;
  engine::Handle<MergeItem> handle(item);
  if (std::find(overlappingItems.begin(), overlappingItems.end(), handle) == overlappingItems.end())
    overlappingItems.push_back(handle);
}

// Keeps overlappingItems to current contacts. Should an item vanish without this callback, its
// handle stays behind and GetClosestOverlappingItem skips it.
void MergeItem::OnContactEnd2D(engine::BoxCollider2D& other) {
  if (MergeItem* item = other.GetComponent<MergeItem>()) std::erase(overlappingItems, engine::Handle<MergeItem>(item));
}

void MergeItem::Describe(nlohmann::json& out) const {
  out["mergeItemType"] = std::string(ToString(mergeItemType));
  out["level"] = level;
  out["maxLevel"] = maxLevel;
  out["ability"] = ability;
  out["dragging"] = isDragging;
}

}  // namespace game
