/*
 * Moves items between the board's list and the slots while keeping the turret's stats in step with
 * what is equipped. EquipItem handles drops from the board, UnequipItem the way back, and the drag
 * handlers end in DropOnSlot, UnequipItem or ReturnToSlot. A bonus is applied when an item comes
 * in from the board and removed when it goes back; a move or swap between slots leaves the stats
 * alone, and a merge changes them only by the difference. Apart from that, OnFrame polls the board
 * for a dragged item, and the slots share activeSlot_ so that one of them at a time is grown.
 */
#include "game/merge_board/EquipSlot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/game_flow/GameManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/Reach.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

// An equipped item lets the pointer through, so the slot behind it gets the drag; on the board it
// must take hits itself. An item without a CanvasGroup is left as it is.
void SetHitsTaken(MergeItem& item, bool taken) {
  if (auto* group = item.GetComponent<engine::CanvasGroup>()) {
    group->blocksRaycasts = taken;
    group->interactable = taken;
  }
}

void SetLevelFont(MergeItem& item, float size) {
  if (engine::Text* label = item.levelText.get()) label->fontSize = size;
}

// The condition for a merge rather than a swap. Ability is not compared.
bool SameKindAndLevel(const MergeItem& a, const MergeItem& b) {
  return a.mergeItemType == b.mergeItemType && a.level == b.level;
}

// Without a guide no message counts as up, so merging is not held back.
bool InfoMessageUp() {
  const GuideManager* guide = GuideManager::instance.get();
  return guide && guide->isInfoMessage;
}

// Settles an item into a slot at once: centred, at the slot's item size, nothing left moving it.
void Seat(MergeItem& item, engine::GameObject& slot) {
  // A flight or tween still running would go on moving the item after it was centred, so both are
  // stopped before anything is set.
  item.StopRoutine(item.returnRoutine);
  engine::Tweens::Kill(item.transform());
  item.gameObject().SetParent(&slot, false);
  if (engine::RectTransform* rect = item.itemRect.get()) rect->SetAnchoredPosition({0, 0});
  // Written outright, since the tween killed above may have left the scale partway. It comes after
  // the parenting because it is relative to the slot.
  item.transform().SetLocalScale(glm::vec3(EquipSlot::kItemScale));
}

}  // namespace

// The resting scale is taken before any highlight starts. Both highlight tweens aim at values
// derived from it, so repeated or interrupted growth cannot add up.
void EquipSlot::OnCreate() {
  rect_ = GetComponent<engine::RectTransform>();
  originalScale_ = transform().localScale();
}

void EquipSlot::Describe(nlohmann::json& out) const {
  nlohmann::json kinds = nlohmann::json::array();
  for (MergeItemType kind : allowedTypes) kinds.push_back(std::string(ToString(kind)));
  out["allowedTypes"] = kinds;
  if (const MergeItem* item = equippedItem.get())
    out["equipped"] = {{"mergeItemType", std::string(ToString(item->mergeItemType))},
                       {"level", item->level},
                       {"ability", item->ability}};
  else
    out["equipped"] = nullptr;
  out["scaledUp"] = isScaledUp_;
}

// An empty allowedTypes refuses every kind.
bool EquipSlot::IsAllowedType(MergeItemType kind) const {
  return std::find(allowedTypes.begin(), allowedTypes.end(), kind) != allowedTypes.end();
}

// ---- The highlight under a dragged board item ----

void EquipSlot::OnFrame() {
  // Only the board's list is searched, so an item pulled out of a slot, which EquipItem took off
  // that list, raises no highlight.
  const MergeItemManager* board = MergeItemManager::instance.get();
  const MergeItem* dragged = nullptr;
  if (board)
    for (const auto& handle : board->mergeItemList)
      if (const MergeItem* item = handle.get(); MergeItem::Live(item) && item->isDragging) {
        dragged = item;
        break;
      }
  const engine::RectTransform* own = rect_.get();
  const engine::RectTransform* itemRect = dragged ? dragged->itemRect.get() : nullptr;
  if (!dragged) {
    if (isScaledUp_) Shrink();
    return;
  }
  if (!own || !itemRect || !IsRectOverlapping(*own, *itemRect)) {
    // Only the slot that owns activeSlot_ may clear it here; otherwise a slot the item is not over
    // would wipe another slot's claim.
    if (isScaledUp_ && activeSlot_.get() == this) Shrink();
    return;
  }
  // When the item overlaps two slots, the one whose position is nearer in x and y wins. With the
  // item at x 100 and the active slot at 130, a slot at 120 takes over (20 against 30), while one
  // at 70 ties and does not.
  EquipSlot* active = activeSlot_.get();
  if (active && active != this) {
    const glm::vec3 at = dragged->transform().position();
    auto planar = [&](glm::vec3 p) { return glm::distance(glm::vec2(at.x, at.y), glm::vec2(p.x, p.y)); };
    // A tie keeps the slot that grew first.
    if (!(planar(transform().position()) < planar(active->transform().position()))) return;
    // ResetScale rather than Shrink, because activeSlot_ passes straight to this slot below.
    active->ResetScale();
  }
  // The flag is set when the growth starts, not when it ends, so the tween is not restarted on
  // each frame of the overlap.
  if (!isScaledUp_) {
    engine::Tweens::Kill(transform());
    engine::Tweens::Scale(transform(), originalScale_ * scaleUpFactor, scaleAnimSpeed).SetEase(engine::Ease::OutBack);
    isScaledUp_ = true;
    activeSlot_ = this;
  }
}

void EquipSlot::Shrink() {
  ResetScale();
  activeSlot_ = {};
}

// Leaves activeSlot_ alone; Shrink is the variant that also gives up the claim.
void EquipSlot::ResetScale() {
  engine::Tweens::Kill(transform());
  engine::Tweens::Scale(transform(), originalScale_, scaleAnimSpeed).SetEase(engine::Ease::OutQuad);
  isScaledUp_ = false;
}

bool EquipSlot::IsRectOverlapping(const engine::RectTransform& a, const engine::RectTransform& b) const {
  // A small area toward the slot's upper right, the way the slots have always answered.
  const auto ca = a.GetWorldCorners();
  const auto cb = b.GetWorldCorners();
  const glm::vec2 aMin{ca[0].x, ca[0].y}, aMax{ca[2].x, ca[2].y};
  const glm::vec2 bMin{cb[0].x, cb[0].y}, bMax{cb[2].x, cb[2].y};
  const float s = overlapShrink;
  const float left = aMin.x + s * (aMax.x - aMin.x);
  // The right edge is measured from the left edge already moved, which makes the area small and
  // off centre. With a shrink of 0.75 and a slot from 0 to 100, left is 75 and right is 100 - 0.75
  // * 25 = 81.25. The vertical edges work the same way.
  const float right = aMax.x - s * (aMax.x - left);
  const float bottom = aMin.y + s * (aMax.y - aMin.y);
  const float top = aMax.y - s * (aMax.y - bottom);
  // Strict comparisons: an item that merely touches the area does not overlap it.
  return bMax.x > left && bMin.x < right && bMax.y > bottom && bMin.y < top;
}

// ---- Equipping from the board ----

void EquipSlot::PlayEquipSounds() const {
  for (const char* name : {"장착소리1", "장착소리2", "장착소리3"})
    if (AudioManager* audio = AudioManager::instance.get())
      audio->PlaySound(transform().position(), name, random().Range(1.f, 1.2f), 1);
}

void EquipSlot::SetEffect(bool on) const {
  if (engine::ShineEffect* shine = slotEffect.get()) shine->SetEnabled(on);
  if (engine::GameObject* hint = emptyHint.get()) hint->SetActive(!on);
}

// Call it after the item has been parented to the slot, as both callers do through Seat, or the
// item could end up above the button. A button parented elsewhere is shown but not reordered,
// since its siblings are not the slot's.
void EquipSlot::ShowUnequipButton() const {
  if (engine::Button* button = unequipButton.get()) {
    button->gameObject().SetActive(true);
    // Above the held item, so the whole button stays in reach.
    if (button->gameObject().parent() == &gameObject()) button->gameObject().SetAsLastSibling();
  }
}

// Overwrites equippedItem without looking at it, so the caller must first have dealt with any
// earlier item and its bonus.
void EquipSlot::PlaceItemInSlot(MergeItem& item, bool applyStat) {
  equippedItem = &item;
  Seat(item, gameObject());
  if (applyStat)
    if (GameManager* game = Reach(GameManager::instance, "GameManager"))
      game->ApplyStatUpgrade(item.mergeItemType, item.level, item.ability);
  SetHitsTaken(item, false);
  ShowUnequipButton();
  SetLevelFont(item, kEquippedFontSize);
}

// Touches neither the stats nor any slot's equippedItem; the callers do both. Without a board the
// item is still made draggable and sent flying.
void EquipSlot::GiveBackToBoard(MergeItem& item, float scaleSeconds) {
  MergeItemManager* board = Reach(MergeItemManager::instance, "MergeItemManager");
  SetLevelFont(item, kFieldFontSize);
  if (board) {
    // The world pose is kept, so the flight starts from where the item is seen now instead of
    // jumping.
    if (engine::RectTransform* field = board->mergeField.get()) item.gameObject().SetParent(&field->gameObject(), true);
    const engine::Handle<MergeItem> handle(&item);
    // Listing an item twice would make the board count it twice.
    if (std::find(board->mergeItemList.begin(), board->mergeItemList.end(), handle) == board->mergeItemList.end())
      board->mergeItemList.push_back(handle);
    // The count is the board's own rule for how many more it takes, so it shows what the board holds.
    board->UIUpdate();
  }
  engine::Tweens::Scale(item.transform(), glm::vec3(kItemScale), scaleSeconds).SetEase(engine::Ease::OutBack);
  item.FlyBack();
  SetHitsTaken(item, true);
}

// All refusals come before the item is taken off the board's list, so a refused item is still the
// board's. After them there are three outcomes: an empty slot takes the item, a different kind or
// level is swapped, an equal one is merged.
void EquipSlot::EquipItem(MergeItem& item) {
  GuideManager* guide = GuideManager::instance.get();
  if (guide && guide->currentGuideCount == 1) return;
  if (!IsAllowedType(item.mergeItemType)) {
    engine::log::Info("{0} 타입은 이 슬롯에 장착할 수 없습니다.", ToString(item.mergeItemType));
    item.FlyBack();
    return;
  }
  MergeItem* held = equippedItem.get();
  // The cap only blocks merging. With a level 5 item held at a cap of 5, another level 5 of that
  // kind is refused, but a level 4 goes on to the swap below.
  if (held && SameKindAndLevel(*held, item) && held->level >= held->maxLevel) {
    engine::log::Info("{0}은 이미 MAX 레벨입니다. 병합 불가.", ToString(item.mergeItemType));
    item.FlyBack();
    return;
  }
  // While a tutorial message is up nothing merges: the dropped item stays on the board rather than vanish.
  if (held && SameKindAndLevel(*held, item) && InfoMessageUp()) {
    item.FlyBack();
    return;
  }
  MergeItemManager* board = MergeItemManager::instance.get();
  if (board) std::erase(board->mergeItemList, engine::Handle<MergeItem>(&item));
  GameManager* game = Reach(GameManager::instance, "GameManager");

  if (!held) {
    PlaceItemInSlot(item, true);
    engine::log::Info("{0} 새로 장착됨", ToString(item.mergeItemType));
    SetEffect(true);
    if (guide && guide->currentGuideCount == 2)
      guide->ShowTempMessage("Merge and equip materials to power up!", 1);
    PlayEquipSounds();
    ObjectPool::SpawnFromPool("EquipEffect", transform().position());
    if (board) board->UIUpdate();
    return;
  }

  if (!SameKindAndLevel(*held, item)) {
    engine::log::Info("기존 {0}(Lv.{1}) → 새 {2}(Lv.{3}) 로 교체", ToString(held->mergeItemType), held->level,
                      ToString(item.mergeItemType), item.level);
    // Read before the old bonus is removed, so the panel can show the net change. If attack goes
    // 50, 40, 65 over the removal and the new bonus, the panel shows 50 to 65, up 15.
    const Player* turret = game ? game->playerScript.get() : nullptr;
    const float attackBefore = turret ? turret->attackPower : 0;
    const float hpBefore = turret ? turret->maxHp : 0;
    const MergeItemType oldKind = held->mergeItemType;
    // The bonus has to be removed with the same kind, level and ability it was applied with, so
    // this comes before anything else happens to the held item.
    if (game) game->RemoveStatUpgrade(held->mergeItemType, held->level, held->ability);
    equippedItem = {};
    GiveBackToBoard(*held, kSwapOutSeconds);
    PlaceItemInSlot(item, true);
    SetEffect(true);
    ObjectPool::SpawnFromPool("EquipEffect", transform().position());
    PlayEquipSounds();
    if (!game || !turret) return;
    // One panel for the whole swap, from before the old item left to after the new one came in.
    const float attackAfter = turret->attackPower, hpAfter = turret->maxHp;
    const bool isHp = item.mergeItemType == MergeItemType::HP;
    const float before = isHp ? hpBefore : attackBefore;
    const float after = isHp ? hpAfter : attackAfter;
    const engine::SpriteRef icon = isHp ? game->heartSprite : game->swordSprite;
    if (item.mergeItemType != MergeItemType::HP && item.mergeItemType != MergeItemType::AttakPower) return;
    // A loss is shown only when an item of the same kind was replaced. Swapping an attack item for
    // an HP item reports the HP gain and not the lost attack; equal values show no panel.
    if (after > before)
      game->UpgradePanel(icon, before, after, after - before);
    else if (after < before && oldKind == item.mergeItemType)
      game->UpgradePanel_Down(icon, before, after, before - after);
    return;
  }

  // Equal kind and level below the cap: the two merge in the slot.
  const float abilityBefore = held->ability;
  // The held item survives and absorbs the dropped one, which is not read again. Its ability is
  // then recomputed, and only the growth is applied: from 10 to 18 adds 8, because the first 10 is
  // already in the stats.
  held->TryMergeWith(engine::Handle<MergeItem>(&item));
  held->InitAbilityByLevel();
  if (game) game->ApplyStatUpgrade(held->mergeItemType, held->level, held->ability - abilityBefore);
  PlayEquipSounds();
  ObjectPool::SpawnFromPool("MergeEffect", held->transform().position());
}

// Reached from the button and from a drag that ends far enough away. After a drag the item flies
// from where it was let go, as GiveBackToBoard keeps its world position.
void EquipSlot::UnequipItem() {
  MergeItem* item = equippedItem.get();
  if (!item) {
    engine::log::Info("장착된 아이템이 없습니다.");
    return;
  }
  if (GameManager* game = Reach(GameManager::instance, "GameManager"))
    game->RemoveStatUpgrade(item->mergeItemType, item->level, item->ability);
  GiveBackToBoard(*item, kUnequipSeconds);
  SetEffect(false);
  equippedItem = {};
  engine::log::Info("슬롯에서 아이템 해제됨 (드래그로 해제)");
}

// The source slot still points at the item when this returns; DropOnSlot clears it. Font size and
// pointer hits were already set when the item was first equipped.
void EquipSlot::ReceiveMovedItem(MergeItem& item) {
  equippedItem = &item;
  Seat(item, gameObject());
  SetEffect(true);
  ShowUnequipButton();
}

void EquipSlot::ReturnToSlot() {
  if (MergeItem* item = equippedItem.get()) Seat(*item, gameObject());
}

// ---- Dragging the held item out ----

void EquipSlot::FollowPointer(const engine::PointerEventData& data) {
  MergeItem* item = equippedItem.get();
  engine::GameObject* parent = gameObject().parent();
  const engine::RectTransform* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!item || !parentRect) return;
  // Going through the parent's local plane puts the item under the pointer whatever the canvas
  // scale. If the pointer gives no point on that plane, the item stays where it was.
  if (const auto local = parentRect->ScreenToLocal(data.position))
    item->transform().SetPosition(parent->transform().TransformPoint({local->x, local->y, 0}));
}

// The item moves up to the slot's parent and to the end of its children, so it is drawn over the
// neighbouring slots. equippedItem stays set, so the bonus holds throughout the drag.
void EquipSlot::OnDragBegin(engine::PointerEventData& data) {
  MergeItem* item = equippedItem.get();
  if (!item) return;
  isDragging_ = true;
  dragStartPos_ = {data.position.x, data.position.y, 0};
  item->gameObject().SetParent(gameObject().parent(), true);
  item->gameObject().SetAsLastSibling();
  FollowPointer(data);
}

void EquipSlot::OnDragMove(engine::PointerEventData& data) {
  // The item can leave the slot while the drag runs, so the handle is tested again on each event.
  if (!isDragging_ || !equippedItem) return;
  FollowPointer(data);
}

// A hit counts only if the object itself carries an EquipSlot. This slot is skipped because a
// short drag ends over it.
EquipSlot* EquipSlot::SlotUnder(glm::vec2 screen) const {
  for (const engine::RaycastHit& hit : engine::UiSystem::Raycast(world(), screen))
    if (EquipSlot* slot = hit.object ? hit.object->GetComponent<EquipSlot>() : nullptr; slot && slot != this)
      return slot;
  return nullptr;
}

void EquipSlot::OnDragEnd(engine::PointerEventData& data) {
  if (!isDragging_ || !equippedItem) return;
  isDragging_ = false;
  // A slot under the pointer is checked before the distance, so a close neighbour still receives
  // the item. With no slot there and a limit of 120, letting go at exactly 120 pixels puts the
  // item back and anything farther unequips it.
  if (EquipSlot* target = SlotUnder(data.position)) {
    DropOnSlot(*target);
    return;
  }
  if (glm::distance(data.position, glm::vec2(dragStartPos_)) > unequipDragDistance)
    UnequipItem();
  else
    ReturnToSlot();
}

// Needs a held item, which OnDragEnd has checked. Each refusal reseats the item before either
// slot's contents or the stats have changed.
void EquipSlot::DropOnSlot(EquipSlot& target) {
  MergeItem& item = *equippedItem;
  // An equipped item must not count against the board's capacity; erasing one that is not listed
  // does nothing.
  if (MergeItemManager* board = MergeItemManager::instance.get())
    std::erase(board->mergeItemList, engine::Handle<MergeItem>(&item));
  if (!target.IsAllowedType(item.mergeItemType)) {
    engine::log::Info("[EquipSlot] {0} 타입은 {1}에 장착 불가", ToString(item.mergeItemType), target.gameObject().name());
    ReturnToSlot();
    return;
  }
  MergeItem* other = target.equippedItem.get();
  if (!other) {
    // Both ends keep the item equipped, so its bonus stays as it is: no round trip through the turret's stats.
    target.ReceiveMovedItem(item);
    equippedItem = {};
    SetEffect(false);
    engine::log::Info("[EquipSlot] 아이템 이동 완료 (스탯 중복 없음)");
    return;
  }
  if (!SameKindAndLevel(item, *other)) {
    // A swap puts the other slot's item here, so this slot must take its kind too.
    if (!IsAllowedType(other->mergeItemType)) {
      engine::log::Info("[EquipSlot] {0} 타입은 {1}에 장착 불가", ToString(other->mergeItemType), gameObject().name());
      ReturnToSlot();
      return;
    }
    // Both references are to items, not slots, so the two handles can be exchanged without a
    // temporary.
    equippedItem = other;
    target.equippedItem = &item;
    for (auto [moved, into] : {std::pair{&item, &target}, {other, this}}) {
      moved->StopRoutine(moved->returnRoutine);
      moved->gameObject().SetParent(&into->gameObject(), true);
      moved->transform().SetLocalPosition({0, 0, 0});
      into->SetEffect(true);
    }
    engine::log::Info("[EquipSlot] 슬롯 간 교체 완료 (스탯 유지, UI 없음)");
    return;
  }
  // The levels are equal here, so testing one item covers both.
  if (other->level >= other->maxLevel) {
    engine::log::Info("{0}은 이미 MAX 레벨입니다. 병합 불가.", ToString(item.mergeItemType));
    ReturnToSlot();
    return;
  }
  // Nothing merges while a tutorial message is up: the item goes back into its own slot, its bonus untouched.
  if (InfoMessageUp()) {
    ReturnToSlot();
    return;
  }
  // Both bonuses are in the stats at this point, and both are read before the merge changes them.
  const float bonusBefore = item.ability + other->ability;
  const MergeItemType kind = item.mergeItemType;
  // Emptied before the merge, so this slot no longer points at the item being consumed. Its kind
  // was copied above because the item is not read afterwards.
  equippedItem = {};
  other->TryMergeWith(engine::Handle<MergeItem>(&item));
  other->InitAbilityByLevel();
  // The two bonuses become the merged item's one, changed in a single step so a damaged turret is not healed by
  // taking HP off and putting it back.
  if (GameManager* game = Reach(GameManager::instance, "GameManager")) {
    // With two bonuses of 10, a merged ability of 25 applies 5 more, while one of 18 removes 2.
    // The removal takes a positive amount, hence the sign change.
    const float change = other->ability - bonusBefore;
    if (change >= 0)
      game->ApplyStatUpgrade(kind, other->level, change);
    else
      game->RemoveStatUpgrade(kind, other->level, -change);
  }
  ObjectPool::SpawnFromPool("MergeEffect", other->transform().position());
  PlayEquipSounds();
  SetEffect(false);
  engine::log::Info("[EquipSlot] {0} 병합 완료!", ToString(kind));
}

}  // namespace game
