#pragma once
// An equipment slot beside the board. It holds at most one item, whose ability is added to the turret's stats for
// as long as it is held. Items come in dropped from the board, restored from the save or dragged from another
// slot; they leave dragged away, swapped out or sent back by the unequip button. While a board item is dragged
// over it, the slot grows a little to show where the item would land.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "game/shared/MergeItemType.h"

namespace game {

class MergeItem;

class EquipSlot : public engine::Component,
                  public engine::DragBeginHandler,
                  public engine::DragMoveHandler,
                  public engine::DragEndHandler {
 public:
  static constexpr float kItemScale = 0.7f;
  static constexpr float kEquippedFontSize = 65;
  static constexpr float kFieldFontSize = 30;
  static constexpr float kSwapOutSeconds = 0.2f;
  static constexpr float kUnequipSeconds = 0.25f;

  std::vector<MergeItemType> allowedTypes;
  engine::Handle<engine::Button> unequipButton;  // shown once an item is put in; nothing hides it again
  engine::Handle<engine::ShineEffect> slotEffect;  // on exactly while the slot holds an item
  engine::Handle<MergeItem> equippedItem;
  engine::Handle<engine::GameObject> emptyHint;  // what the slot takes, shown while it is empty
  float scaleUpFactor = 1.15f;
  float scaleAnimSpeed = 0.15f;
  float overlapShrink = 0.75f;
  float unequipDragDistance = 120;  // screen pixels

  // A board item dropped near the slot, or a restored one.
  void EquipItem(MergeItem& item);
  // The unequip button's binding: the item flies back to its resting place on the board.
  void UnequipItem();
  // Takes over an item dragged here from another slot. The item stays equipped throughout, so the turret's
  // stats are left as they are.
  void ReceiveMovedItem(MergeItem& item);

  void OnCreate() override;
  void OnFrame() override;
  void OnDragBegin(engine::PointerEventData& data) override;
  void OnDragMove(engine::PointerEventData& data) override;
  void OnDragEnd(engine::PointerEventData& data) override;
  void Describe(nlohmann::json& out) const override;

  bool IsAllowedType(MergeItemType kind) const;
  bool isScaledUp() const { return isScaledUp_; }
  static EquipSlot* activeSlot() { return activeSlot_.get(); }

 private:
  void PlaceItemInSlot(MergeItem& item, bool applyStat);
  void ReturnToSlot();
  void ResetScale();
  bool IsRectOverlapping(const engine::RectTransform& a, const engine::RectTransform& b) const;
  void Shrink();
  void PlayEquipSounds() const;
  void SetEffect(bool on) const;
  void ShowUnequipButton() const;
  // Gives a held item back to the board: listed again, hit by the pointer again, flying to its resting place.
  static void GiveBackToBoard(MergeItem& item, float scaleSeconds);
  void FollowPointer(const engine::PointerEventData& data);
  // The slot under the pointer other than this one, by the UI's hit order.
  EquipSlot* SlotUnder(glm::vec2 screen) const;
  void DropOnSlot(EquipSlot& target);

  engine::Handle<engine::RectTransform> rect_;
  glm::vec3 originalScale_{1, 1, 1};
  static inline engine::Handle<EquipSlot> activeSlot_;
  bool isScaledUp_ = false;
  bool isDragging_ = false;
  glm::vec3 dragStartPos_{0, 0, 0};
};

}  // namespace game
