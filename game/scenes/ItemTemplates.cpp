/*
 * Builds the object that a board item is copied from, for one kind. The root carries the kind's
 * picture, its transparency group and its contact area; the merge hint, level-2 border, level
 * badge and MAX badge are children laid over it. MergeItem goes on near the end, because it is
 * handed the children made before it and the kind's level-1 ability.
 */
#include "game/scenes/ItemTemplates.h"

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/merge_board/MergeItem.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/ItemArt.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
namespace layout = board_layout;

// Lays one picture over the item and returns its Image, so the caller can go on through
// gameObject() to add a label or an effect, or to hide it.
engine::Image& Decoration(engine::World& world, const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                          engine::SpriteRef sprite) {
  engine::RectTransform& rect = ui::Centered(world, name, parent, at, size);
  engine::Image& image = rect.gameObject().AddComponent<engine::Image>(std::move(sprite), Color::White());
  // The item's own picture takes the hits, so a press anywhere on it reaches the item.
  image.raycastTarget = false;
  return image;
}

}  // namespace

GameObject& MakeItemTemplate(engine::World& world, const ItemKindEntry& kind, engine::SpriteRef picture) {
  GameObject& t = world.CreateTemplate("Item_" + std::string(ToString(kind.kind)));
  auto& rect = t.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({layout::kItemSize, layout::kItemSize});
  // The scale sits on the root, so the decorations below are sized in the item's own unscaled
  // units, just like kItemSize.
  t.transform().SetLocalScale(glm::vec3(layout::kItemScale));
  t.AddComponent<engine::Image>(std::move(picture), Color::White());
  t.AddComponent<engine::CanvasGroup>();
  t.AddComponent<engine::BoxCollider2D>(glm::vec2(layout::kItemContact));

  engine::Image& hint = Decoration(world, "MergeTrueEffect", t, {0, 0}, glm::vec2(layout::kMergeHintSize),
                                   ItemArt::MergeHint(world));
  // Hidden in the template, so a fresh copy shows no hint. The same holds for the border and the
  // MAX badge; the level badge alone starts visible.
  hint.gameObject().SetActive(false);

  engine::Image& nice = Decoration(world, "NiceUI", t, {0, 0}, glm::vec2(layout::kItemSize),
                                   ItemArt::NiceBorder(world));
  // Its light sweeps over the border itself: one object less for every item bought.
  nice.gameObject().AddComponent<engine::ShineEffect>().period = 1.6f;
  nice.gameObject().SetActive(false);

  engine::Image& badge = Decoration(world, "LevelText", t, layout::kLevelBadgeAt, glm::vec2(layout::kLevelBadgeSize),
                                    ItemArt::LevelBadge(world));
  // The label and its badge are one object, so hiding the level number hides its badge too.
  engine::Text& level = badge.gameObject().AddComponent<engine::Text>("1", 30, Color::White());
  level.bold = true;

  engine::Image& max = Decoration(world, "MaxUI", t, layout::kMaxBadgeAt, layout::kMaxBadgeSize,
                                  ItemArt::MaxBadge(world));
  engine::Text& maxText = max.gameObject().AddComponent<engine::Text>("MAX", 28, Color::Rgb(0x4a2a00));
  maxText.bold = true;
  max.gameObject().SetActive(false);

  auto& item = t.AddComponent<MergeItem>();
  item.mergeItemType = kind.kind;
  // The level-1 ability goes with the "1" written on the label above: a copy starts as a level-1
  // item in both.
  item.ability = kind.levelOneAbility;
  item.mergeTrueEffect = hint.gameObject();
  item.niceUI = nice.gameObject();
  item.levelText = level;
  item.maxUI = max.gameObject();
  return t;
}

}  // namespace game
