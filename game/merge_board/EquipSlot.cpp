#include "game/merge_board/EquipSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/merge_board/MergeItem.h"

namespace game {

void EquipSlot::EquipItem(MergeItem& item) {
  // Until slots can hold items, nothing dropped here may be lost off the board: it goes back to where it rested.
  engine::log::Info("[EquipSlot] {} 아이템은 아직 '{}' 에 장착할 수 없어 보드로 돌아갑니다", ToString(item.mergeItemType),
                    gameObject().name());
  item.FlyBack();
}

}  // namespace game
