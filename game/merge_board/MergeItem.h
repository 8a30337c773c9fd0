#pragma once
// One item on the merge board: its kind, level and ability, how it is pressed, dragged and dropped, and the merge
// of two equal items into one of the next level.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactHandler2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/merge_board/ItemData.h"
#include "game/shared/MergeItemType.h"

namespace game {

class Enemy;

class MergeItem : public engine::Component,
                  public engine::PressHandler,
                  public engine::ReleaseHandler,
                  public engine::DragBeginHandler,
                  public engine::DragMoveHandler,
                  public engine::DragEndHandler,
                  public engine::ContactHandler2D {
 public:
  // Caps of the usable kinds; the equipment kinds take theirs from the current stage.
  static constexpr int kUsableMaxLevel = 3;
  static constexpr int kBossShieldMaxLevel = 4;
  // Equipment shows MAX from this level on, even where the stage lets it merge higher.
  static constexpr int kEquipmentBadgeLevel = 5;
  // How near an equipment slot a drop outside the board must land, in canvas units.
  static constexpr float kSlotReach = 130;
  static constexpr float kReturnSeconds = 0.1f;
  // The platform's plain vibration has no length of its own here, so a merge asks for this one.
  static constexpr int kMergeVibrationMs = 60;

  MergeItemType mergeItemType = MergeItemType::AttakPower;
  int level = 1;
  int maxLevel = 0;
  float ability = 0;
  float dragScale = 1.3f;
  float scaleDuration = 0.15f;
  engine::Handle<engine::RectTransform> itemRect;
  engine::Handle<engine::RectTransform> mergeFieldRect;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  glm::vec2 startPos{0, 0};
  // Where a fly-in or an arrangement is taking the item; none while it is not flying.
  std::optional<glm::vec2> flightTarget;
  glm::vec3 originalScale{1, 1, 1};
  bool isDragging = false;
  engine::RoutineHandle returnRoutine;
  engine::Handle<engine::Image> image;
  // Shows the picture when the item has no UI image.
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::Handle<MergeItem>> overlappingItems;
  engine::Handle<MergeItem> targetItem;
  engine::Handle<engine::GameObject> mergeTrueEffect;  // lit while an equal item is held over this one
  bool wasOutsideField = false;
  engine::Handle<engine::GameObject> maxUI;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::GameObject> niceUI;  // border of an item bought above level 1

  // The display data of a kind at a level; none for a level outside the kind's table.
  static const ItemData* GetItemDataForTypeAndLevel(MergeItemType type, int level);

  // The highest level of a kind: fixed for the usable kinds, the current stage's for the equipment kinds.
  static int LevelCapOf(MergeItemType type);
  void InitAbilityByLevel();
  void CheckMaxLevelUI();
  // Where the item lies once the gesture or flight it is in has ended: what the save records.
  glm::vec2 RestingPosition() const;
  engine::Routine SetInitialPositionDelayed();
  // Called on the item that is to survive.
  void TryMergeWith(engine::Handle<MergeItem> other);
  void MergeWith(MergeItem& other);
  engine::Routine ReturnToStart();
  // Stops a running fly-back and starts a new one, kept in returnRoutine.
  void FlyBack();

  void CheckInfoRotation();
  void HighlightMergeableItems();
  void ResetItemAlphas();
  bool IsInsideMergeField() const;
  void UpdatePlusImageScale();
  void UpdateMergeTrueUI(bool isInsideField);
  MergeItem* GetClosestOverlappingItem() const;

  // ---- Using items on the battle field (MergeItemUse.cpp) ----
  static constexpr int kBoomTargets = 5;
  static constexpr float kMarkSeconds = 0.05f;
  static constexpr float kBoomDelaySeconds = 0.5f;
  static constexpr float kBoomAimSeconds = 0.2f;
  static constexpr float kBoomRetargetSeconds = 0.5f;
  static constexpr float kBoomStrikeSeconds = 0.06f;
  static constexpr float kPotionAttackRate = 2.0f;
  static constexpr float kHealOverlaySeconds = 1.0f;
  static constexpr int kBossShieldUseLevel = 4;

  std::vector<engine::Handle<Enemy>> targetedEnemies;  // marked by a held or dropped bomb, nearest first
  engine::RoutineHandle boomTargetRoutine;
  engine::RoutineHandle boomRoutine;

  // A bomb held off the board (true) marks its nearest targets; back over it (false) the marks go.
  void StartBoomTargeting(bool bl);
  engine::Routine Cor_BoomTargetingDynamic(bool bl);
  // A usable item dropped on the battle field over no item. Used, it leaves the board at once.
  void UseOnBattlefield();
  // The heal in HP: its ability in percent of the turret's maximum HP.
  float HPHealPercent() const;
  // The bomb's strike and then its end. They run on the board manager, whose object the boss's field swap never
  // hides, so a bomb dropped just before a swap still strikes and is still destroyed.
  static engine::Routine HandleBoomAndDestroy(engine::Handle<MergeItem> self);
  static engine::Routine StartBoom(engine::Handle<MergeItem> self, bool bl);
  static engine::Routine Cor_BoomDynamic(engine::Handle<MergeItem> self, bool bl);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPress(engine::PointerEventData& data) override;
  void OnRelease(engine::PointerEventData& data) override;
  void OnDragBegin(engine::PointerEventData& data) override;
  void OnDragMove(engine::PointerEventData& data) override;
  void OnDragEnd(engine::PointerEventData& data) override;
  void OnContactBegin2D(engine::BoxCollider2D& other) override;
  void OnContactEnd2D(engine::BoxCollider2D& other) override;
  void Describe(nlohmann::json& out) const override;

  // Not being destroyed, this frame or before.
  static bool Live(const MergeItem* item);

 private:
  void EndDrag();
  void HidePlusPanel() const;
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
};

}  // namespace game
