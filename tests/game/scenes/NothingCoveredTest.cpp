// What lies over what on the real battle scene's frame: the drop-to-use hint, the gold popups, the pickups under
// the stage banner, the merge hint over the dragged item, and the fall's banner and retry button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/Enemy.h"
#include "game/battle/Player.h"
#include "game/battle/EnemyFactory.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using game::MergeItemType;

// An axis-aligned box in screen pixels.
struct Box {
  glm::vec2 min, max;
  bool Overlaps(const Box& o, float slack = 0) const {
    return min.x < o.max.x - slack && o.min.x < max.x - slack && min.y < o.max.y - slack && o.min.y < max.y - slack;
  }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

Box BoxOf(const engine::Quad& q) {
  Box b{q[0], q[0]};
  for (const glm::vec2& p : q) b = {glm::min(b.min, p), glm::max(b.max, p)};
  return b;
}

// One thing the frame draws, with its place in the drawing order.
struct Drawn {
  size_t index;
  Box box;
};

class NothingCovered : public ::testing::Test {
 protected:
  explicit NothingCovered(DriverOptions options = {}) : driver(std::move(options)) {
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kBattleSceneName);
    driver.Frames(2);
  }

  const engine::DrawList& Frame() { return engine::RenderSystem::Of(driver.world()).BuildFrame(driver.world()); }

  // Texts drawn this frame that start with `prefix`; for a label, the box its glyphs take (the font's line height
  // around the label's middle), not the label's whole rect.
  std::vector<Drawn> Texts(const std::string& prefix) {
    std::vector<Drawn> out;
    const auto& commands = Frame().commands();
    for (size_t i = 0; i < commands.size(); ++i)
      if (const auto* text = std::get_if<engine::DrawText>(&commands[i]); text && text->text.starts_with(prefix)) {
        const Box rect = BoxOf(text->box);
        const float middle = (rect.min.y + rect.max.y) / 2, half = text->pixelSize * 0.4f;
        out.push_back({i, {{rect.min.x, middle - half}, {rect.max.x, middle + half}}});
      }
    return out;
  }
  std::vector<Drawn> Quads(const engine::SpriteRef& sprite) {
    std::vector<Drawn> out;
    const auto& commands = Frame().commands();
    for (size_t i = 0; i < commands.size(); ++i)
      if (const auto* quad = std::get_if<engine::DrawQuad>(&commands[i]); quad && quad->sprite == sprite)
        out.push_back({i, BoxOf(quad->corners)});
    return out;
  }

  // A scene object's rect on screen.
  Box ScreenBox(std::string_view path) const {
    const auto rect = driver.Describe(path)["rect"];
    const float s = float(driver.world().screen.width) / 1080.f;
    const glm::vec2 at{rect[0].get<float>() * s, rect[1].get<float>() * s};
    return {at, at + glm::vec2(rect[2].get<float>() * s, rect[3].get<float>() * s)};
  }
  glm::vec2 ScreenOf(const engine::GameObject& object) const {
    const glm::vec3 p = game::GameManager::instance->canvas->WorldToScreen(object.transform().position());
    return {p.x, p.y};
  }

  static game::MergeItemManager& Board() { return *game::MergeItemManager::instance; }
  static game::StageManager& Stage() { return *game::StageManager::instance; }

  game::MergeItem& Place(MergeItemType kind, int level, glm::vec2 at) {
    const engine::GameObject* itemTemplate = nullptr;
    for (const auto& t : Board().mergeItems)
      if (t->GetComponent<game::MergeItem>()->mergeItemType == kind) itemTemplate = t.get();
    engine::GameObject& copy = driver.world().Instantiate(*itemTemplate, &Board().mergeField->gameObject());
    auto& item = *copy.GetComponent<game::MergeItem>();
    item.level = level;
    item.itemRect->SetAnchoredPosition(at);
    Board().mergeItemList.emplace_back(&item);
    Board().UIUpdate();
    return item;
  }
  // Presses an item and drags it to a screen point, holding it there.
  void Hold(const game::MergeItem& item, glm::vec2 to) {
    const glm::vec2 from = ScreenOf(item.gameObject());
    driver.Press(from);
    for (int i = 1; i <= 12; ++i) driver.MoveTo(from + (to - from) * (float(i) / 12));
  }
  // Waits for the first wave, then ends it through each enemy's damage.
  void KillTheWave() {
    for (int i = 0; i < 600 && Stage().spawnedEnemies.empty(); ++i) driver.Frames(1);
    ASSERT_FALSE(Stage().spawnedEnemies.empty()) << "no wave came";
    const auto wave = Stage().spawnedEnemies;
    for (const auto& handle : wave)
      if (game::Enemy* enemy = handle.get()) enemy->TakeDamage(enemy->currentHp + 1);
  }

  // Also written to $MD_SCREENSHOT_DIR when that is set, for looking at by eye.
  void Shoot(const char* name) {
    if (const char* dir = std::getenv("MD_SCREENSHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / name, &error)) << error;
    }
  }

  mutable HeadlessDriver driver;
};

TEST_F(NothingCovered, AUsableItemDraggedOverTheFieldHidesNoneOfTheTurretsFiguresAndStaysOnTop) {
  game::MergeItem& potion = Place(MergeItemType::AttackSpeedPotion, 1, {0, 0});
  driver.Seconds(0.7);
  const engine::SpriteRef picture = potion.GetComponent<engine::Image>()->sprite;
  const engine::SpriteRef plusIcon = game::GameManager::instance->plusImage->GetComponent<engine::Image>()->sprite;
  const Box hpBar = ScreenBox("Canvas/HUD/PlayerHpSlider");

  // Over the open lane, then over the turret's HP bar: the hint's "+" and label never lie on the turret's figures,
  // and the dragged item is drawn over the hint and the HUD.
  Hold(potion, (hpBar.min + hpBar.max) / 2.f - glm::vec2(0, 300));
  ASSERT_TRUE(driver.IsActive("Canvas/PlusPanel"));
  for (int step = 0; step < 2; ++step) {
    const std::vector<Drawn> label = Texts("여기에 놓아 사용"), plus = Quads(plusIcon), item = Quads(picture);
    ASSERT_EQ(label.size(), 1u);
    ASSERT_EQ(plus.size(), 1u);
    ASSERT_EQ(item.size(), 1u);
    for (const char* figure : {"Canvas/HUD/PlayerHpSlider", "Canvas/HUD/PlayerHpIcon", "Canvas/HUD/AttackPowerText",
                               "Canvas/HUD/AttackPowerIcon", "Canvas/HUD/DistanceIcon", "Canvas/HUD/DistanceText"}) {
      EXPECT_FALSE(label[0].box.Overlaps(ScreenBox(figure))) << "the label lies on " << figure;
      EXPECT_FALSE(plus[0].box.Overlaps(ScreenBox(figure))) << "the + lies on " << figure;
    }
    EXPECT_GT(item[0].index, label[0].index) << "the dragged item is drawn over the hint's label";
    EXPECT_GT(item[0].index, plus[0].index) << "and over its +";
    EXPECT_GT(item[0].index, Texts(game::GameManager::instance->playerScript->currentHpText->text)[0].index)
        << "and over the HP figures";
    if (step == 0) Shoot("drop-zone-drag.png");
    for (int i = 1; i <= 6; ++i) driver.MoveTo(ScreenOf(potion.gameObject()) + glm::vec2(0, 50));
  }
  driver.Release();
}

TEST_F(NothingCovered, GoldPopupsOfQuickKillsTakeRowsClearOfEachOtherAndOfTheBarsAbove) {
  game::StageManager::instance->SetEnabled(false);
  driver.Seconds(1.1);  // past the opening fade, so a screenshot shows them
  auto& factory = *Stage().factory;
  for (int i = 0; i < 4; ++i) {
    game::Enemy* enemy = factory.CreateEnemy(game::EnemyType::SmallRange, {float(i) - 2, 1.5f, 40}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(enemy, nullptr);
    enemy->goldReward = 5 + 100 * i;
    Stage().spawnedEnemies.emplace_back(enemy);
  }
  // Three kills a frame apart, the fourth a little later: it takes the row of the oldest.
  for (int i = 0; i < 3; ++i) {
    Stage().spawnedEnemies[size_t(i)]->TakeDamage(1e6f);
    driver.Frames(1);
  }
  const std::vector<Box> bars{ScreenBox("Canvas/HUD/FeverSlider"), ScreenBox("Canvas/HUD/StageProgressSlider"),
                              ScreenBox("Canvas/HUD/GoldCounter"), ScreenBox("Canvas/HUD/ClearPanel")};
  bool sawThree = false;
  for (int frame = 0; frame < 60; frame += 4) {
    if (frame == 30) Stage().spawnedEnemies[3]->TakeDamage(1e6f);
    const std::vector<Drawn> popups = Texts("Gold +");
    if (popups.size() == 3 && !sawThree) Shoot("three-gold-popups.png");
    sawThree = sawThree || popups.size() == 3;
    EXPECT_LE(popups.size(), 3u);
    for (size_t a = 0; a < popups.size(); ++a) {
      for (size_t b = a + 1; b < popups.size(); ++b)
        EXPECT_FALSE(popups[a].box.Overlaps(popups[b].box)) << "two popups print over each other at frame " << frame;
      for (const Box& bar : bars) EXPECT_FALSE(popups[a].box.Overlaps(bar)) << "a popup under a bar at frame " << frame;
    }
    driver.Frames(4);
  }
  EXPECT_TRUE(sawThree);
}

TEST_F(NothingCovered, TheLastKillsCoinsFlyUnderTheStageClearBanner) {
  KillTheWave();
  // The first round made the last one, so its clear is the stage's.
  Stage().currentRound = int(Stage().CurrentStageAsset().roundData.size());
  game::Enemy* last = nullptr;
  for (int i = 0; i < 600 && !last; ++i) {
    driver.Frames(1);
    if (!Stage().spawnedEnemies.empty()) last = Stage().spawnedEnemies.back().get();
  }
  ASSERT_NE(last, nullptr);
  for (const auto& handle : std::vector(Stage().spawnedEnemies))
    if (game::Enemy* enemy = handle.get()) enemy->TakeDamage(enemy->currentHp + 1);
  driver.Seconds(0.3);
  ASSERT_TRUE(driver.IsActive("Canvas/HUD/ClearPanel"));
  Shoot("stage-clear-coins.png");

  const std::vector<Drawn> banner = Texts("STAGE CLEAR!");
  ASSERT_EQ(banner.size(), 1u);
  size_t coins = 0;
  driver.world().ForEachObject([&](engine::GameObject& o) {
    if (!o.activeInHierarchy() || o.name() != "Gold(Clone)") return;
    for (const Drawn& drawn : Quads(o.GetComponent<engine::SpriteRenderer>()->sprite)) {
      EXPECT_LT(drawn.index, banner[0].index) << "a coin is drawn over the stage-clear banner";
      ++coins;
    }
  });
  EXPECT_GT(coins, 0u) << "the coins are in flight";
}

TEST_F(NothingCovered, TheMergeHintShowsOverTheDraggedItem) {
  game::MergeItem& target = Place(MergeItemType::AttakPower, 2, {-200, 0});
  game::MergeItem& dragged = Place(MergeItemType::AttakPower, 2, {200, 0});
  driver.Seconds(0.7);
  const engine::SpriteRef picture = dragged.GetComponent<engine::Image>()->sprite;
  const engine::SpriteRef hint = target.mergeTrueEffect->GetComponent<engine::Image>()->sprite;
  const glm::vec2 over = ScreenOf(target.gameObject()) + glm::vec2(6, 4);
  Hold(dragged, over);
  ASSERT_TRUE(target.mergeTrueEffect->activeSelf()) << "the target shows its hint";
  Shoot("merge-hint.png");

  const std::vector<Drawn> items = Quads(picture), rings = Quads(hint);
  ASSERT_EQ(items.size(), 2u);
  ASSERT_FALSE(rings.empty());
  // The dragged item is the later of the two pictures; a ring drawn after it surrounds the pointer.
  const Drawn& top = *std::max_element(items.begin(), items.end(), [](auto& a, auto& b) { return a.index < b.index; });
  const bool seen = std::any_of(rings.begin(), rings.end(),
                                [&](const Drawn& ring) { return ring.index > top.index && ring.box.Contains(over); });
  EXPECT_TRUE(seen) << "a merge ring is drawn over the dragged item";
  driver.Release();
  EXPECT_FALSE(dragged.mergeTrueEffect && dragged.mergeTrueEffect->activeSelf());
}

TEST_F(NothingCovered, AfterAFallTheBannerLeavesAndTheRetryButtonAppearsBesideTheOpenHelp) {
  for (int i = 0; i < 600 && Stage().spawnedEnemies.empty(); ++i) driver.Frames(1);
  game::Player& turret = *game::GameManager::instance->playerScript;
  turret.TakeDamage(turret.currentHp + 1);
  ASSERT_TRUE(driver.IsActive("Canvas/HUD/FailPanel"));
  ASSERT_TRUE(driver.IsActive("Canvas/RetryGuidePanel")) << "the first fall opens the retry help";

  // Its page says the button comes 3 s after the fall: it does, where the open help does not hide it.
  driver.Seconds(3.1);
  ASSERT_TRUE(driver.IsActive("Canvas/HUD/RetryButtonPanel"));
  Shoot("fall-retry.png");
  const Box button = ScreenBox("Canvas/HUD/RetryButtonPanel/RetryButton");
  EXPECT_FALSE(button.Overlaps(ScreenBox("Canvas/RetryGuidePanel")));
  const auto hits = engine::UiSystem::Raycast(driver.world(), (button.min + button.max) / 2.f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object->name(), "RetryButton");
  EXPECT_FALSE(driver.IsActive("Canvas/HUD/FailPanel")) << "the banner left before the replayed round's enemies came";
}

}  // namespace
}  // namespace test
