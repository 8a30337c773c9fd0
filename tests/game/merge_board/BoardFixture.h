#pragma once
// The real battle scene, headless, with helpers to reach the board: its manager, its items, and screen points of
// field positions, items and buttons for the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/GuideManager.h"
#include "support/HeadlessDriver.h"

namespace test {

class BoardTest : public ::testing::Test {
 protected:
  explicit BoardTest(DriverOptions options = {}) : driver(std::move(options)) {
    game::RegisterGameScenes(driver.world());
  }

  // The scene past its first frame, as a player first sees it.
  void Load() {
    driver.LoadScene(game::kBattleSceneName);
    driver.Frames(2);
  }

  game::MergeItemManager& board() const { return *game::MergeItemManager::instance; }
  game::GoldManager& gold() const { return *game::GoldManager::instance; }
  game::GuideManager& guide() const { return *game::GuideManager::instance; }
  game::RoundData& stage() const { return game::StageManager::instance->stageDataList.front(); }
  engine::RectTransform& field() const { return *board().mergeField; }

  std::vector<game::MergeItem*> Items() const {
    std::vector<game::MergeItem*> items;
    for (const auto& handle : board().mergeItemList)
      if (game::MergeItem::Live(handle.get())) items.push_back(handle.get());
    return items;
  }

  // An item of a kind and level lying at a field position, the way the tutorial and the restore put them there.
  // It is settled (popped in, resting there) after Settle().
  game::MergeItem& Place(game::MergeItemType kind, int level, glm::vec2 at) {
    const engine::GameObject* itemTemplate = nullptr;
    for (const auto& t : board().mergeItems)
      if (t->GetComponent<game::MergeItem>()->mergeItemType == kind) itemTemplate = t.get();
    EXPECT_NE(itemTemplate, nullptr) << ToString(kind);
    engine::GameObject& copy = driver.world().Instantiate(*itemTemplate, &field().gameObject());
    auto& item = *copy.GetComponent<game::MergeItem>();
    item.level = level;
    item.itemRect->SetAnchoredPosition(at);
    board().mergeItemList.emplace_back(&item);
    board().UIUpdate();
    return item;
  }
  // Past the pop-in and the recording of the resting place.
  void Settle() { driver.Seconds(0.7); }

  glm::vec2 Anchored(const game::MergeItem& item) const { return item.itemRect->anchoredPosition(); }

  // Reference points (1080 x 1920) of world points, field positions, items and the spawn button.
  RefPoint RefOfWorld(glm::vec3 world) const {
    const glm::vec3 screen = game::GameManager::instance->canvas->WorldToScreen(world);
    const auto& s = driver.world().screen;
    return {screen.x * 1080.f / float(s.width), screen.y * 1920.f / float(s.height)};
  }
  RefPoint FieldPoint(glm::vec2 anchored) const {
    return RefOfWorld(field().transform().TransformPoint({anchored.x, anchored.y, 0}));
  }
  RefPoint At(const game::MergeItem& item) const { return RefOfWorld(item.transform().position()); }
  RefPoint SpawnButton() const { return RefOfWorld(board().btnTransform->transform().position()); }

  void TapSpawn() { driver.Tap(SpawnButton()); }
  // Drags an item to a field position (or, past the field's edge, off the board) and lets go there.
  void DragTo(const game::MergeItem& item, glm::vec2 anchored, int moves = 10) {
    driver.Drag(At(item), FieldPoint(anchored), moves);
  }

  mutable HeadlessDriver driver;
};

}  // namespace test
