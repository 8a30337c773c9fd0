/*
 * Sells items for gold, places them on the board, and tidies, describes and automatically merges
 * the ones lying there. A purchase passes its checks, pays, draws a kind and level, finds a free
 * spot and flies the copy to it. mergeItemList is the shared record of the board: purchases append
 * to it, merges erase from it, and OnFrame drops items that are being destroyed. Spots still being
 * flown to are held in reservedSpawnPositions so that later purchases avoid them. The spot search
 * reads obstacles_, which CollectObstacles must fill first.
 */
#include "game/merge_board/MergeItemManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/EquipSlot.h"
#include "game/save/SaveManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/FormatNumber.h"
#include "game/shared/Reach.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

using engine::Handle;

constexpr engine::Color kPriceShort{1, 0, 0, 1};
constexpr engine::Color kButtonShort{0.4f, 0.4f, 0.4f, 1};
constexpr float kReservedReleaseTolerance = 0.5f;
// The info panel sits this far above the pressed item, in world units.
constexpr float kInfoPanelLift = 0.06f;

void Flash(engine::GameObject* notice) {
  if (!notice) return;
  notice->SetActive(false);
  notice->SetActive(true);
}

const MergeItem* ItemOf(const engine::GameObject* object) {
  return object ? object->GetComponent<MergeItem>() : nullptr;
}

// A weighted pick: the first index whose running sum exceeds a draw in [0, total). Nothing to pick when every
// weight is zero, and then the random source is not asked for an empty range.
template <typename WeightOf>
int WeightedIndex(engine::Random& random, size_t count, WeightOf&& weightOf) {
  long long total = 0;
  for (size_t i = 0; i < count; ++i) total += std::max(0, weightOf(i));
  if (total <= 0) return -1;
  // The weights are authored small; a total past int would be an authoring error the loader refuses.
  const int r = random.Range(0, int(std::min<long long>(total, std::numeric_limits<int>::max())));
  // With weights 50, 30 and 20, draws 0 to 49 pick index 0, 50 to 79 index 1, and 80 to 99 index
  // 2. The strict comparison keeps an entry of weight zero from being picked, even on a draw of 0.
  long long running = 0;
  for (size_t i = 0; i < count; ++i) {
    running += std::max(0, weightOf(i));
    if (running > r) return int(i);
  }
  return -1;
}

}  // namespace

// ---- Engine steps ----

void MergeItemManager::OnCreate() {
  // A later manager takes the field over.
  instance = this;
  ShowPrice();
  UIUpdate();
}

void MergeItemManager::OnFirstFrame() {
  if (SaveManager* save = Reach(SaveManager::instance, "SaveManager")) useGold = save->Load().useGold;
  ShowPrice();
}

void MergeItemManager::OnFrame() {
  // Comes first so that the field's colour is chosen by the items still there. The colours below
  // are display only: SpawnMergeItem tests capacity and gold for itself.
  PruneDestroyed();
  if (engine::Image* field = mergeFieldImage.get()) {
    const engine::SpriteRef& wanted = int(mergeItemList.size()) < maxMergeItemCount ? mergeBlueField : mergeRedField;
    if (field->sprite != wanted) field->sprite = wanted;
  }
  const GoldManager* gold = GoldManager::instance.get();
  const bool short_ = gold && gold->currentGold < useGold;
  if (engine::Text* price = useGoldText.get()) price->color = short_ ? kPriceShort : engine::Color::White();
  if (engine::Button* button = reloadBtn.get())
    if (engine::Graphic* picture = button->targetGraphic.get())
      picture->color = short_ ? kButtonShort : engine::Color::White();
}

void MergeItemManager::Describe(nlohmann::json& out) const {
  out["useGold"] = useGold;
  out["itemCount"] = mergeItemList.size();
  out["autoMergeEnabled"] = autoMergeEnabled;
}

void MergeItemManager::PruneDestroyed() {
  std::erase_if(mergeItemList, [](const Handle<MergeItem>& item) { return !MergeItem::Live(item.get()); });
}

void MergeItemManager::ShowPrice() {
  if (engine::Text* price = useGoldText.get()) price->text = std::to_string(useGold);
}

void MergeItemManager::UIUpdate() {
  if (engine::Text* count = mergeItemCountText.get())
    count->text = std::to_string(mergeItemList.size()) + "/" + std::to_string(maxMergeItemCount);
}

// ---- Hold-to-buy ----

void MergeItemManager::OnSpawnButtonDown() {
  holdTime = 0;
  isHolding = true;
  spawnRoutine = StartRoutine(HoldSpawnRoutine());
}

void MergeItemManager::OnSpawnButtonUp() {
  // A hold ended by a forced release buys nothing more at the release.
  const bool wasHolding = isHolding;
  isHolding = false;
  // A quick tap is bought here, at the release, if the hold stayed below kHoldExtraBuyBelow.
  // isHolding is cleared beforehand but its old value decides, so a release after a cancel buys
  // nothing.
  if (wasHolding && holdTime < kHoldExtraBuyBelow) SpawnMergeItem();
  StopRoutine(spawnRoutine);
}

void MergeItemManager::OnSpawnButtonCancel() {
  isHolding = false;
  StopRoutine(spawnRoutine);
}

engine::Routine MergeItemManager::HoldSpawnRoutine() {
  // Only frame times count toward the hold: the waits between purchases do not.
  while (isHolding) {
    holdTime += time().delta;
    // Once the threshold is reached it stays reached, so each later pass buys once and then waits
    // kHoldRepeatSeconds. A purchase refused for lack of gold or room does not end the loop, which
    // goes on until the button is let go.
    if (holdTime >= kHoldStartSeconds) {
      SpawnMergeItem();
      co_await engine::WaitSeconds{kHoldRepeatSeconds};
    } else {
      co_await engine::NextFrame{};
    }
  }
}

// ---- Purchase ----

void MergeItemManager::SpawnMergeItem() {
  // The refusals for a tutorial message, a full board, missing gold and a missing field all come
  // before the payment, so none of them costs the player anything.
  GuideManager* guide = Reach(GuideManager::instance, "GuideManager");
  if (guide && guide->isInfoMessage) return;
  if (int(mergeItemList.size()) >= maxMergeItemCount) {
    Flash(maxMergeItemUI.get());
    return;
  }
  GoldManager* gold = Reach(GoldManager::instance, "GoldManager");
  if (!gold || gold->currentGold < useGold) return;
  engine::RectTransform* field = mergeField.get();
  if (!field || mergeItems.empty()) {
    // The scene always has both; without them nothing could be placed, so nothing is paid either.
    engine::log::Error("❌ 머지 필드나 아이템 템플릿이 없어 아이템을 살 수 없습니다");
    return;
  }

  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(transform().position(), "리로드", 1, 1);
  // The old price is paid before it is raised: with 100 gold, a price of 10 and an added value of
  // 5, the player keeps 90 and the next item costs 15.
  gold->currentGold -= useGold;
  // Stops at the top of the range: a wrapped price would be negative, and so would the saved one.
  useGold = GoldManager::SaturatingAdd(useGold, useGoldAddValue);
  gold->UpdateGoldUI();
  ShowPrice();

  ++spawnCount;
  // The fifth purchase or any later one: a player who bought early is never left in a held battle.
  if (guide && guide->currentGuideCount == GuideManager::kPurchaseStep &&
      spawnCount >= GuideManager::kPurchasesOfPurchaseStep)
    guide->ShowTempMessage(GuideManager::kPurchaseStepMessage, 1.0f);

  auto [itemTemplate, level] = GetRandomItemAndLevelByProbability();
  if (!itemTemplate) return;
  // The spot is found before it is reserved, or the item would be blocked by its own reservation.
  // The entry keeps other purchases away while the copy is still somewhere between the button and
  // its target.
  const glm::vec2 target = GetSpawnPositionNoOverlap(itemTemplate);
  reservedSpawnPositions.push_back(target);

  engine::GameObject& copy = world().Instantiate(*itemTemplate, &field->gameObject());
  MergeItem* item = copy.GetComponent<MergeItem>();
  if (item) {
    // Written before the item's first frame, which takes its picture, ability and cap from the
    // level. flightTarget lets RestingPosition report the landing place while the item is on its
    // way.
    item->level = level;
    item->flightTarget = target;
    mergeItemList.emplace_back(item);
  }

  engine::RectTransform* rect = copy.GetComponent<engine::RectTransform>();
  if (rect) {
    // The flight starts at the buy button, whose world position is first turned into the field's
    // local space because the copy is a child of the field.
    if (const engine::RectTransform* button = btnTransform.get()) {
      const glm::vec3 local = field->transform().InverseTransformPoint(button->transform().position());
      rect->SetAnchoredPosition({local.x, local.y});
    }
    Handle<MergeItemManager> self(this);
    Handle<engine::RectTransform> flying(rect);
    engine::Tweens::AnchoredMove(*rect, target, kFlyInSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([flying] {
          if (engine::RectTransform* r = flying.get()) r->transform().SetLocalEulerAngles({0, 0, 0});
        })
        // Fires on completion too, and when the item goes before it lands.
        .OnKill([self, target, landing = Handle<MergeItem>(item)] {
          // Left in the list, the spot would go on blocking its place after the item had moved
          // away. With flightTarget cleared, RestingPosition goes back to reading the item's real
          // position.
          if (MergeItemManager* manager = self.get()) manager->RemoveReservedPositionNear(target, kReservedReleaseTolerance);
          if (MergeItem* landed = landing.get()) landed->flightTarget.reset();
        });
    engine::Tweens::LocalRotate(rect->transform(), {0, 0, 360}, kFlyInSeconds, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::OutCubic)
        .OnUpdate([flying] {
          if (engine::RectTransform* r = flying.get())
            r->transform().SetLocalEulerAngles({0, 0, r->transform().localEulerAngles().z});
        });
  }

  if (item)
    if (engine::GameObject* badge = item->niceUI.get()) {
      badge->SetActive(false);
      if (level >= 2) badge->SetActive(true);
    }
  UIUpdate();
}

std::pair<const engine::GameObject*, int> MergeItemManager::GetRandomItemAndLevelByProbability() {
  auto uniform = [&]() -> const engine::GameObject* {
    if (mergeItems.empty()) return nullptr;
    return mergeItems[size_t(random().Range(0, int(mergeItems.size())))].get();
  };
  const StageManager* stage = StageManager::instance.get();
  if (!stage || stage->stageDataList.empty()) return {uniform(), 1};
  const RoundData& asset = stage->CurrentStageAsset();

  const engine::GameObject* chosen = nullptr;
  const auto& kinds = asset.mergeItemProbabilityData;
  const int won = WeightedIndex(random(), kinds.size(), [&](size_t i) { return kinds[i].mergeItemProbability; });
  if (won >= 0) {
    // Takes the first template of the drawn kind. When no weight is above zero or no template has
    // that kind, the pick falls back to an even draw over the templates.
    for (const auto& candidate : mergeItems) {
      const MergeItem* item = ItemOf(candidate.get());
      if (item && item->mergeItemType == kinds[size_t(won)].mergeItem) {
        chosen = candidate.get();
        break;
      }
    }
  }
  if (!chosen) chosen = uniform();

  const auto& levels = asset.mergeLevelProbability;
  // Index 0 stands for level 1. With weights 80, 15 and 5, a draw of 85 passes the running sum of
  // 80 and falls below 95, giving index 1 and so level 2.
  const int index = WeightedIndex(random(), levels.size(), [&](size_t i) { return levels[i]; });
  return {chosen, index >= 0 ? index + 1 : 1};
}

// Treats an item as a circle of half its longer side: 100 by 80 at an expected scale of 1 gives
// 50. The expected scale is used because a new copy starts its pop-in from zero.
float MergeItemManager::GetTemplateApproxRadius(const engine::GameObject* itemTemplate) const {
  const engine::RectTransform* rect = itemTemplate ? itemTemplate->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return 50;
  const glm::vec2 size = rect->size();
  return std::max(size.x, size.y) * 0.5f * std::max(expectedItemScale, 0.0001f);
}

float MergeItemManager::GetApproxRadius(const engine::RectTransform* rect) {
  if (!rect) return 50;
  const glm::vec2 size = rect->size();
  const glm::vec3 scale = rect->transform().localScale();
  return std::max(size.x, size.y) * 0.5f * std::max(std::max(scale.x, scale.y), 0.0001f);
}

void MergeItemManager::CollectObstacles(std::vector<Obstacle>& out) const {
  out.clear();
  const engine::RectTransform* field = mergeField.get();
  const engine::GameObject* fieldObject = field ? &field->gameObject() : nullptr;
  const engine::RectTransform::Frame fieldFrame =
      field ? field->OwnFrame(field->ParentFrame()) : engine::RectTransform::Frame{};
  // Items laid out alike (one template's copies) lie at their local position less one shared offset, so the
  // layout walk up the canvas is taken once, not once per item.
  const engine::RectTransform* reference = nullptr;
  glm::vec2 offset{0, 0};
  for (const auto& handle : mergeItemList) {
    const MergeItem* item = handle.get();
    if (!MergeItem::Live(item)) continue;
    const engine::RectTransform* rect = item->itemRect.get();
    // Anchored positions are compared with spots in the field, so an item under another parent is
    // left out: its position is measured from a different origin.
    if (!rect || rect->gameObject().parent() != fieldObject) continue;
    const glm::vec3 local = rect->transform().localPosition();
    glm::vec2 anchored;
    // Equal anchors and pivot under one parent mean an equal offset. If the reference has local
    // (30, 40) and anchored (25, 40), the offset is (5, 0), and a local position of (80, 10)
    // becomes (75, 10).
    if (reference && rect->anchorMin() == reference->anchorMin() && rect->anchorMax() == reference->anchorMax() &&
        rect->pivot() == reference->pivot()) {
      anchored = glm::vec2(local.x, local.y) - offset;
    } else {
      anchored = rect->anchoredPosition();
      reference = rect;
      offset = glm::vec2(local.x, local.y) - anchored;
    }
    const glm::vec2 size = rect->OwnFrame(fieldFrame).size;
    const glm::vec3 scale = rect->transform().localScale();
    out.push_back({anchored, std::max(size.x, size.y) * 0.5f * std::max(std::max(scale.x, scale.y), 0.0001f)});
  }
  for (const glm::vec2& spot : reservedSpawnPositions) out.push_back({spot, -1});
}

namespace {

// The gap left to an obstacle: below 0 it overlaps. A reserved spot stands for an item as big as the new one.
float Gap(glm::vec2 candidate, glm::vec2 position, float obstacleRadius, float newRadius, float padding) {
  const float radius = obstacleRadius < 0 ? newRadius : obstacleRadius;
  // With radii of 50 and 50 and a padding of 10, centres 120 apart leave a gap of 10, and centres
  // 100 apart give -10. A gap of exactly 0 counts as free.
  return glm::distance(candidate, position) - (radius + newRadius + padding);
}

}  // namespace

bool MergeItemManager::IsOverlappingAt(glm::vec2 candidate, float newRadius) const {
  std::vector<Obstacle> obstacles;
  CollectObstacles(obstacles);
  for (const Obstacle& o : obstacles)
    if (Gap(candidate, o.position, o.radius, newRadius, spawnPadding) < 0) return true;
  return false;
}

float MergeItemManager::MinDistanceScore(glm::vec2 candidate, float newRadius) const {
  std::vector<Obstacle> obstacles;
  CollectObstacles(obstacles);
  float score = std::numeric_limits<float>::max();
  for (const Obstacle& o : obstacles) score = std::min(score, Gap(candidate, o.position, o.radius, newRadius, spawnPadding));
  return score;
}

// Tries the even lattice first, then random points, and as a last resort returns the random point
// that overlaps least. The result is measured from the field's centre, which is also the answer
// when the field is missing or too small for the item.
glm::vec2 MergeItemManager::GetSpawnPositionNoOverlap(const engine::GameObject* itemTemplate) {
  const engine::RectTransform* field = mergeField.get();
  if (!field) return {0, 0};
  const float r = GetTemplateApproxRadius(itemTemplate);
  const glm::vec2 size = field->size();
  // The padding keeps an item off the field's drawn frame too.
  const float minX = -size.x / 2 + r + spawnPadding, maxX = size.x / 2 - r - spawnPadding;
  const float minY = -size.y / 2 + r + spawnPadding, maxY = size.y / 2 - r - spawnPadding;
  if (minX > maxX || minY > maxY) return {0, 0};

  // The field does not change during the search, so its items are read once rather than on every try.
  CollectObstacles(obstacles_);
  // With no tries allowed, both the lattice and the random search are skipped and the centre is
  // returned.
  if (spawnMaxTries > 0)
    if (const std::optional<glm::vec2> spot = FreeLatticeSpot(size, r)) return *spot;
  glm::vec2 best{0, 0};
  float bestScore = -std::numeric_limits<float>::infinity();
  for (int attempt = 0; attempt < spawnMaxTries; ++attempt) {
    const float x = random().Range(minX, maxX);
    const float y = random().Range(minY, maxY);
    const glm::vec2 candidate{x, y};
    float score = std::numeric_limits<float>::max();
    for (const Obstacle& o : obstacles_) {
      const float reach = (o.radius < 0 ? r : o.radius) + r + spawnPadding;
      const glm::vec2 d = candidate - o.position;
      // Compared squared to save the root. With a smallest gap of 20 so far and a reach of 110, an
      // obstacle 130 or more away leaves a gap of at least 20 and is skipped.
      const float squared = glm::dot(d, d);
      // Farther than the smallest gap so far: it cannot lower it, and needs no square root.
      if (const float bound = score + reach; bound > 0 && squared >= bound * bound) continue;
      // An obstacle of a smaller reach may lie farther yet leave a larger gap: the smallest gap stands.
      score = std::min(score, std::sqrt(squared) - reach);
      // Already overlapping and no better than the best so far: the rest cannot change the outcome.
      if (score <= bestScore) break;
    }
    // The first point without an overlap wins. A point abandoned by the break above cannot pass
    // here: bestScore is negative whenever the search is still running, and its score was no
    // higher.
    if (score >= 0) return candidate;
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

// Random tries alone jam long before the board's capacity is reached, leaving the last purchases no room but on
// other items. So the spots of the widest even lattice that holds the capacity come first, in random order: a board
// filled by purchases is full without an overlap, and spots under the items the player moved are passed over.
std::vector<glm::vec2> MergeItemManager::SpawnLattice(int capacity, glm::vec2 fieldSize, float radius, float padding) {
  std::vector<glm::vec2> spots;
  if (capacity <= 0) return spots;
  const glm::vec2 span = fieldSize - 2.f * (radius + padding);
  if (span.x < 0 || span.y < 0) return spots;
  int bestRows = 1;
  float bestSpacing = -1;
  for (int rows = 1; rows <= capacity; ++rows) {
    // Rounds up so that the lattice has at least as many spots as the capacity: 20 items in 3 rows
    // need 22 / 3 = 7 columns, which makes 21 spots.
    const int columns = (capacity + rows - 1) / rows;
    const float across = columns > 1 ? span.x / float(columns - 1) : std::numeric_limits<float>::max();
    const float down = rows > 1 ? span.y / float(rows - 1) : std::numeric_limits<float>::max();
    // The tighter of the two directions counts. For 6 items on a span of 400 by 200, one row gives
    // 80, two rows of three give 200 both ways and three rows of two give 100 downward, so two
    // rows win. On a tie the smaller number of rows stays.
    if (const float spacing = std::min(across, down); spacing > bestSpacing) {
      bestSpacing = spacing;
      bestRows = rows;
    }
  }
  const int columns = (capacity + bestRows - 1) / bestRows;
  for (int row = 0; row < bestRows; ++row)
    for (int column = 0; column < columns; ++column)
      spots.push_back({columns > 1 ? -span.x / 2 + span.x * float(column) / float(columns - 1) : 0,
                       bestRows > 1 ? span.y / 2 - span.y * float(row) / float(bestRows - 1) : 0});
  return spots;
}

std::optional<glm::vec2> MergeItemManager::FreeLatticeSpot(glm::vec2 fieldSize, float radius) {
  std::vector<glm::vec2> spots = SpawnLattice(maxMergeItemCount, fieldSize, radius, spawnPadding);
  // An unbiased shuffle from the back: each place swaps with one drawn from itself and those
  // before it. The range leaves out i, so the index stays within the part not yet settled.
  for (size_t i = spots.size(); i > 1; --i) std::swap(spots[i - 1], spots[size_t(random().Range(0, int(i)))]);
  for (const glm::vec2& spot : spots) {
    bool free = true;
    for (const Obstacle& o : obstacles_)
      if (Gap(spot, o.position, o.radius, radius, spawnPadding) < 0) {
        free = false;
        break;
      }
    if (free) return spot;
  }
  return std::nullopt;
}

void MergeItemManager::RemoveReservedPositionNear(glm::vec2 pos, float tolerance) {
  // Runs backwards because an erase shifts the later elements down, which a forward loop would
  // step over. With a tolerance of 0.5, a spot 0.3 away goes, since 0.09 is not above 0.25.
  for (size_t i = reservedSpawnPositions.size(); i-- > 0;) {
    const glm::vec2 d = reservedSpawnPositions[i] - pos;
    if (glm::dot(d, d) <= tolerance * tolerance) reservedSpawnPositions.erase(reservedSpawnPositions.begin() + long(i));
  }
}

glm::vec2 MergeItemManager::GetRandomPositionInMergeField() {
  const engine::RectTransform* field = mergeField.get();
  if (!field) return {0, 0};
  const glm::vec2 size = field->size();
  const float x = random().Range(-size.x / 2, size.x / 2);
  const float y = random().Range(-size.y / 2, size.y / 2);
  return {x, y};
}

void MergeItemManager::NotifyDragStart(MergeItem&) { ++draggingCount; }

void MergeItemManager::NotifyDragEnd(MergeItem&) { draggingCount = std::max(0, draggingCount - 1); }

// ---- Info panel ----

void MergeItemManager::ItemInfo(MergeItem* mergeItem) {
  if (!mergeItem) return;
  // Looked up before any text is changed, so an item without display data leaves the panel's texts
  // and position as they were.
  const ItemData* data = GetItemDataForType(mergeItem->mergeItemType, mergeItem->level);
  if (!data) return;
  if (engine::Text* name = itemNameText.get()) name->text = data->itemName;
  if (engine::Text* info = itemInfoText.get()) info->text = data->itemInfo;
  const char* prefix = "";
  switch (mergeItem->mergeItemType) {
    case MergeItemType::AttakPower: prefix = "Attack Power + "; break;
    case MergeItemType::HP: prefix = "HP + "; break;
    case MergeItemType::Boom: prefix = "Attack Power "; break;
    case MergeItemType::AttackSpeedPotion: prefix = "Duration "; break;
    case MergeItemType::HpHeal: prefix = "Healing Amount "; break;
    case MergeItemType::BossShield: break;
  }
  if (engine::Text* ability = itemAbilityText.get()) ability->text = prefix + FormatNumber(mergeItem->ability);
  if (engine::Text* level = itemlevelText.get()) level->text = "Lv." + std::to_string(mergeItem->level);
  UpdateItemInfoPosition(*mergeItem);
}

// Differs from MergeItem's own lookup in giving nothing for BossShield, although that kind has a
// table. ItemInfo therefore leaves the panel alone for it.
const ItemData* MergeItemManager::GetItemDataForType(MergeItemType mergeItemType, int level) const {
  const std::vector<ItemData>* data = nullptr;
  switch (mergeItemType) {
    case MergeItemType::AttakPower: data = &attackPowerItemData; break;
    case MergeItemType::HP: data = &hpItemData; break;
    case MergeItemType::Boom: data = &boomItemData; break;
    case MergeItemType::AttackSpeedPotion: data = &attackSpeedItemData; break;
    case MergeItemType::HpHeal: data = &hpHealItemData; break;
    case MergeItemType::BossShield: return nullptr;
  }
  if (!data || level < 1 || size_t(level - 1) >= data->size()) return nullptr;
  return &(*data)[size_t(level - 1)];
}

// The qualified name is needed: inside the class, plain FormatNumber finds this member, which
// hides the free function.
std::string MergeItemManager::FormatNumber(float num) { return game::FormatNumber(num, true); }

void MergeItemManager::UpdateItemInfoPosition(MergeItem& mergeItem) {
  if (engine::GameObject* panel = itemInfoUI.get())
    panel->transform().SetPosition(mergeItem.transform().position() + glm::vec3(0, kInfoPanelLift, 0));
}

void MergeItemManager::SpanwnEffect(engine::GameObject& pos) {
  ObjectPool::SpawnFromPool("MergeEffect", pos.transform().position(), glm::quat(1, 0, 0, 0));
}

std::vector<Handle<MergeItem>> MergeItemManager::GetMergeableItems(const MergeItem* sourceItem) const {
  std::vector<Handle<MergeItem>> out;
  if (!sourceItem) return out;
  for (const auto& handle : mergeItemList) {
    const MergeItem* item = handle.get();
    if (!MergeItem::Live(item) || item == sourceItem) continue;
    if (item->mergeItemType == sourceItem->mergeItemType && item->level == sourceItem->level) out.push_back(handle);
  }
  return out;
}

bool MergeItemManager::IsItemEquipped(const MergeItem* item) const {
  if (!item) return false;
  for (const EquipSlot* slot : world().FindObjectsOfType<EquipSlot>())
    if (slot->equippedItem.get() == item) return true;
  return false;
}

// ---- Arrangement ----

std::vector<glm::vec2> MergeItemManager::ArrangementTargets(size_t count, glm::vec2 sortFieldSize) {
  std::vector<glm::vec2> targets;
  if (count == 0) return targets;
  const float width = sortFieldSize.x, height = sortFieldSize.y;
  const int n = int(count);
  int columns = kArrangeColumnsMin;
  // Rounds up so that a part-filled last row is counted. For 13 items, 4 columns give 16 / 4 = 4
  // rows and 5 columns give 17 / 5 = 3, which is how adding columns lowers the height needed.
  int rows = (n + columns - 1) / columns;
  while (float(rows) * kArrangeCellMax > height && columns < kArrangeColumnsMax) {
    ++columns;
    rows = (n + columns - 1) / columns;
  }
  const float cellWidth = std::min(width / float(columns), kArrangeCellMax);
  // The extra half row leaves room at the bottom: a height of 450 with 4 rows gives cells of 100,
  // unless kArrangeCellMax is smaller.
  const float cellHeight = std::min(height / (float(rows) + 0.5f), kArrangeCellMax);
  const glm::vec2 first{-width / 2 + cellWidth / 2, height / 2 - cellHeight / 2};
  targets.reserve(count);
  for (int i = 0; i < n; ++i)
    targets.push_back({first.x + float(i % columns) * cellWidth, first.y - float(i / columns) * cellHeight});
  return targets;
}

void MergeItemManager::ArrangeInGrid(const std::vector<MergeItem*>& candidates) {
  const engine::RectTransform* area = sortField.get();
  if (candidates.empty() || !area) return;
  const std::vector<glm::vec2> targets = ArrangementTargets(candidates.size(), area->size());
  for (size_t i = 0; i < candidates.size(); ++i)
    if (engine::RectTransform* rect = candidates[i]->itemRect.get()) {
      // While the item glides, RestingPosition reports its cell instead of a point on the way. The
      // candidates must be live, since they are dereferenced without a test.
      candidates[i]->flightTarget = targets[i];
      engine::Tweens::AnchoredMove(*rect, targets[i], kArrangeSeconds)
          .SetEase(engine::Ease::OutCubic)
          .OnKill([moving = Handle<MergeItem>(candidates[i])] {
            if (MergeItem* item = moving.get()) item->flightTarget.reset();
          });
    }
}

void MergeItemManager::ArrangeMergeItems() {
  // The loop below reads isDragging straight from each handle's item, so handles without a live
  // item must be gone first.
  PruneDestroyed();
  std::vector<MergeItem*> candidates;
  for (const auto& handle : mergeItemList)
    if (MergeItem* item = handle.get(); !IsItemEquipped(item) && !item->isDragging) candidates.push_back(item);
  // Groups items by kind and puts the higher levels first within a kind, so levels 1, 3 and 2 come
  // out as 3, 2, 1. Items equal in both may change places, as std::sort does not keep their order.
  std::sort(candidates.begin(), candidates.end(), [](const MergeItem* a, const MergeItem* b) {
    if (a->mergeItemType != b->mergeItemType) return int(a->mergeItemType) < int(b->mergeItemType);
    return a->level > b->level;
  });
  ArrangeInGrid(candidates);
}

void MergeItemManager::ArrangeMergeItemsSequential() {
  PruneDestroyed();
  std::vector<MergeItem*> candidates;
  for (const auto& handle : mergeItemList)
    if (MergeItem* item = handle.get(); !IsItemEquipped(item)) candidates.push_back(item);
  ArrangeInGrid(candidates);
}

// ---- Auto-merge ----

void MergeItemManager::ToggleAutoMerge() {
  autoMergeEnabled = !autoMergeEnabled;
  if (autoMergeEnabled) {
    engine::log::Info("자동 병합 활성화됨");
    if (engine::ShineEffect* shine = autoButtonEffect.get()) shine->SetEnabled(true);
    autoMergeRoutine = StartRoutine(AutoMergeRoutine());
  } else {
    engine::log::Info("자동 병합 비활성화됨");
    if (engine::ShineEffect* shine = autoButtonEffect.get()) shine->SetEnabled(false);
    // Clearing the flag alone would let the routine sleep out its wait. If the player switched the
    // feature on again in that time, the old routine would carry on beside the new one.
    StopRoutine(autoMergeRoutine);
  }
}

engine::Routine MergeItemManager::AutoMergeRoutine() {
  // Read once when the routine starts, so a changed interval takes effect the next time auto-merge
  // is switched on. Intervals below 0.2 seconds are raised to that.
  const float wait = std::max(autoMergeInterval, 0.2f);
  while (autoMergeEnabled) {
    co_await engine::WaitSeconds{wait};
    PruneDestroyed();
    if (mergeItemList.size() < 2) continue;

    std::vector<const MergeItem*> equipped;
    for (const EquipSlot* slot : world().FindObjectsOfType<EquipSlot>())
      if (const MergeItem* held = slot->equippedItem.get()) equipped.push_back(held);
    // Groups of equal items in the order their first members lie in the list.
    std::vector<std::vector<MergeItem*>> groups;
    std::map<std::pair<int, int>, size_t> groupOf;
    for (const auto& handle : mergeItemList) {
      MergeItem* item = handle.get();
      if (!MergeItem::Live(item) || item->isDragging) continue;
      if (std::find(equipped.begin(), equipped.end(), item) != equipped.end()) continue;
      const auto key = std::make_pair(int(item->mergeItemType), item->level);
      // A new key gets the index its group is about to have, while a known key keeps its old one.
      // For items A, B, A this yields group 0 with both A items and group 1 with B.
      auto [it, added] = groupOf.emplace(key, groups.size());
      if (added) groups.emplace_back();
      groups[it->second].push_back(item);
    }
    for (const auto& group : groups) {
      if (group.size() < 2) continue;
      MergeItem* first = group[0];
      MergeItem* second = group[1];
      // Capped pairs are passed over here because TryMergeWith would show the player its notice on
      // each pass. The search goes on to the next group.
      if (first->level >= first->maxLevel || second->level >= second->maxLevel) continue;
      first->TryMergeWith(Handle<MergeItem>(second));
      co_await engine::NextFrame{};
      PruneDestroyed();
      UIUpdate();
      // One pair at most is tried per pass. The break is also needed because groups holds bare
      // pointers gathered before the wait for the next frame, and the merged item or others may be
      // gone by now.
      break;
    }
  }
}

}  // namespace game
