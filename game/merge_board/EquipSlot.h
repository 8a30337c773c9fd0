#pragma once
// An equipment slot beside the board. For now it only names the item it holds and hears about items dropped near
// it; holding items, their bonuses and slot drags come with the slots' own work.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class MergeItem;

class EquipSlot : public engine::Component {
 public:
  engine::Handle<MergeItem> equippedItem;

  // A field item dropped outside the board near this slot.
  void EquipItem(MergeItem& item);
};

}  // namespace game
