#pragma once
// The merge board: buying items for a rising price, placing them where the board has room, the board's displays,
// the item info panel, the grid arrangement and auto-merge.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/merge_board/ItemData.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemDataTable.h"

namespace game {

struct MergeItemSaveData;

class MergeItemManager : public engine::Component {
 public:
  static inline engine::Handle<MergeItemManager> instance;

  static constexpr float kHoldStartSeconds = 0.2f;
  static constexpr float kHoldRepeatSeconds = 0.1f;
  // A release after a shorter hold buys one more item.
  static constexpr float kHoldExtraBuyBelow = 1.0f;
  static constexpr float kFlyInSeconds = 0.5f;
  static constexpr float kArrangeSeconds = 0.3f;
  static constexpr float kArrangeCellMax = 120;
  static constexpr int kArrangeColumnsMin = 9;
  static constexpr int kArrangeColumnsMax = 25;

  std::vector<engine::Handle<MergeItem>> mergeItemList;
  MergeItemDataTable itemIncreaseData;
  engine::Handle<engine::Image> mergeFieldImage;
  engine::SpriteRef mergeBlueField;  // while the board has room
  engine::SpriteRef mergeRedField;   // while it is full
  int useGoldAddValue = 0;
  int maxMergeItemCount = 0;
  int useGold = 0;
  std::vector<ItemData> attackPowerItemData;
  std::vector<ItemData> hpItemData;
  std::vector<ItemData> boomItemData;
  std::vector<ItemData> attackSpeedItemData;
  std::vector<ItemData> hpHealItemData;
  std::vector<ItemData> bossShieldItemData;
  // Item templates, one per kind; a template's kind is its MergeItem's.
  std::vector<engine::Handle<engine::GameObject>> mergeItems;
  engine::Handle<engine::RectTransform> mergeField;
  engine::Handle<engine::RectTransform> sortField;
  engine::Handle<engine::RectTransform> btnTransform;
  bool autoMergeEnabled = false;
  float autoMergeInterval = 2;
  engine::RoutineHandle autoMergeRoutine;
  engine::Handle<engine::GameObject> itemInfoUI;
  engine::Handle<engine::GameObject> maxMergeItemUI;
  engine::Handle<engine::GameObject> maxLevelMergeItemUI;
  engine::Handle<engine::Text> itemNameText;
  engine::Handle<engine::Text> itemInfoText;
  engine::Handle<engine::Text> itemAbilityText;
  engine::Handle<engine::Text> itemlevelText;
  engine::Handle<engine::Text> useGoldText;
  engine::Handle<engine::Text> mergeItemCountText;
  engine::Handle<engine::ShineEffect> autoButtonEffect;
  engine::Handle<engine::Button> reloadBtn;
  float spawnPadding = 8;
  int spawnMaxTries = 40;
  float expectedItemScale = 0.7f;
  std::vector<glm::vec2> reservedSpawnPositions;  // targets of items still flying in, in field coordinates
  bool isHolding = false;
  float holdTime = 0;
  engine::RoutineHandle spawnRoutine;
  std::vector<engine::Handle<engine::GameObject>> tutorialItemPos;
  int draggingCount = 0;
  int spawnCount = 0;  // purchases since creation

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void Describe(nlohmann::json& out) const override;

  // ---- Purchase and placement ----
  void UIUpdate();
  void OnSpawnButtonDown();
  void OnSpawnButtonUp();
  engine::Routine HoldSpawnRoutine();
  void SpawnMergeItem();
  // A template (none when there are none) and a level of at least 1.
  std::pair<const engine::GameObject*, int> GetRandomItemAndLevelByProbability();
  glm::vec2 GetSpawnPositionNoOverlap(const engine::GameObject* itemTemplate);
  float GetTemplateApproxRadius(const engine::GameObject* itemTemplate) const;
  static float GetApproxRadius(const engine::RectTransform* rect);
  bool IsOverlappingAt(glm::vec2 candidate, float newRadius) const;
  float MinDistanceScore(glm::vec2 candidate, float newRadius) const;
  void RemoveReservedPositionNear(glm::vec2 pos, float tolerance);
  glm::vec2 GetRandomPositionInMergeField();
  void NotifyDragStart(MergeItem& item);
  void NotifyDragEnd(MergeItem& item);
  bool IsAnyDragging() const { return draggingCount > 0; }

  // ---- Info panel, arrangement and auto-merge ----
  void ItemInfo(MergeItem* mergeItem);
  const ItemData* GetItemDataForType(MergeItemType mergeItemType, int level) const;
  // The panel's number text, with capital suffixes: 1500 -> "1.5A".
  static std::string FormatNumber(float num);
  void UpdateItemInfoPosition(MergeItem& mergeItem);
  void SpanwnEffect(engine::GameObject& pos);
  std::vector<engine::Handle<MergeItem>> GetMergeableItems(const MergeItem* sourceItem) const;
  bool IsItemEquipped(const MergeItem* item) const;
  void ArrangeMergeItems();
  void ArrangeMergeItemsSequential();
  void ToggleAutoMerge();
  engine::Routine AutoMergeRoutine();

  // ---- Board rebuild, tutorial spawns and forced release (MergeItemManagerRebuild.cpp) ----
  // The item template of a kind, or none with a warning naming the kind.
  engine::GameObject* GetTemplateForType(MergeItemType type) const;
  // A saved field item at its saved place; none when its kind has no template.
  MergeItem* SpawnItem(const MergeItemSaveData& data);
  // A tutorial item at the anchor `index` of tutorialItemPos; none, with a warning, for a bad index or kind.
  MergeItem* SpawnItemAtIndex(int index, MergeItemType type, int level);
  // Ends every drag on the board at once: the dragged items fly back, the drag's dimming, hints and panels go,
  // and a running hold-to-buy stops.
  void ForceReleaseAllItems();

  // The grid cell centres of the arrangement for `count` items on a sort field of this size, in field
  // coordinates, first row first.
  static std::vector<glm::vec2> ArrangementTargets(size_t count, glm::vec2 sortFieldSize);

 private:
  struct Obstacle {
    glm::vec2 position;
    float radius;
  };
  // What the free-spot search tests each try against: the field items' places and radii, then the reserved spots
  // (radius < 0: stands for an item of the new item's own radius).
  void CollectObstacles(std::vector<Obstacle>& out) const;
  void PruneDestroyed();
  void ShowPrice();
  void ArrangeInGrid(const std::vector<MergeItem*>& candidates);

  std::vector<Obstacle> obstacles_;  // reused by the free-spot search
};

}  // namespace game
