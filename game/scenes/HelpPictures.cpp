/*
 * Composes the small illustrations of the help pages from sprites the game already paints. Build
 * makes a group at the given box, wraps it in a Canvas and hands it to the one function that
 * matches the name. Those functions place sprites and labels in the group's own coordinates, laid
 * out by hand for a 600 x 220 area, and later children draw over earlier ones. Names gives the
 * loader the list of names that pages may use.
 */
#include "game/scenes/HelpPictures.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"
#include "game/battle/EnemyTable.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleArt.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/ItemArt.h"
#include "game/scenes/UiKit.h"

namespace game::help_pictures {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using glm::vec4;

// Keep in step with the branches in Build: a name listed here without a branch passes the loader's
// check but shows an empty picture.
constexpr std::array<std::string_view, 8> kNames{"fall", "retry", "boss", "shield", "merge", "equip", "use", "buy"};

engine::SpriteRef Arrow(World& world) {
  return engine::RenderSystem::Of(world).sprites().Get("help_arrow", [] {
    return engine::SpritePainter(80, 60)
        .Fill(engine::Shape::Arrow({6, 30}, {74, 30}, 14, 40, 28), Color::Rgb(0xffd54a))
        .Build("help_arrow");
  });
}

// Places pictures and labels in the picture's own box.
struct Canvas {
  // Held by reference, so a Canvas must not outlive the Build call that makes it.
  World& world;
  GameObject& group;

  engine::Image& Sprite(const char* name, vec4 box, engine::SpriteRef sprite) {
    engine::Image& image = ui::Panel(world, name, group, box, Color::White(), std::move(sprite));
    // Keeps a sprite's proportions when its box has another shape, as with the 190 x 220 box of
    // the boss.
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
  }
  engine::Text& Label(const char* name, vec4 box, const char* text, float size, Color color) {
    return ui::Label(world, name, group, box, text, size, color, engine::HAlign::Center, true);
  }
  // The default width matches the 80 x 60 painting; a narrower arrow is drawn smaller, not
  // squeezed.
  void ArrowAt(float x, float y, float width = 80) { Sprite("Arrow", {x, y, width, 60}, Arrow(world)); }
};

// Two level 1 swords make one of level 2, drawn larger (150 against 120) to stand out as the
// result.
void Merge(Canvas& c, ItemArt& items) {
  c.Sprite("Item1", {30, 50, 120, 120}, items.Picture("sword", 1, false));
  c.Label("Plus", {150, 50, 60, 120}, "+", 80, Color::White());
  c.Sprite("Item2", {210, 50, 120, 120}, items.Picture("sword", 1, false));
  c.ArrowAt(345, 80);
  c.Sprite("Merged", {440, 35, 150, 150}, items.Picture("sword", 2, false));
}

void Equip(Canvas& c, ItemArt& items) {
  c.Sprite("Item", {40, 50, 120, 120}, items.Picture("sword", 3, false));
  c.ArrowAt(175, 80);
  // Made without Canvas::Sprite, so its aspect is not fixed, and it has to turn off its own
  // raycast target. The sword below sits 15 inside it on each side: 270 + 15 = 285 and 160 - 30 =
  // 130.
  engine::Image& slot = ui::Panel(c.world, "Slot", c.group, {270, 30, 160, 160}, Color::Rgb(0x2a3d5e), art::Tile());
  slot.raycastTarget = false;
  c.Sprite("Equipped", {285, 45, 130, 130}, items.Picture("sword", 3, false));
  c.Label("Up", {440, 70, 160, 80}, "공격력 ▲", 38, Color::Rgb(0x7dff9a));
}

void Use(Canvas& c, ItemArt& items) {
  c.Sprite("Item", {30, 50, 120, 120}, items.Picture("bomb", 1, true));
  c.ArrowAt(165, 80);
  c.Sprite("Enemy", {270, 20, 170, 170}, battle_art::Enemy(EnemyLook::Bat, Color::Rgb(0xa66bff), 2.2f));
  // Shares the enemy's centre at (355, 105) and is added after it, so the mark lies on top.
  c.Sprite("Mark", {290, 40, 130, 130}, battle_art::BombMark());
  c.Label("Count", {450, 60, 130, 100}, "×5", 64, Color::Rgb(0xff6a5a));
}

void Buy(Canvas& c, World& world, ItemArt& items) {
  c.Sprite("Coin", {20, 70, 80, 80}, art::Coin());
  // Narrower arrows make the row fit: this one ends at 175, before the button at 185, and the next
  // ends at 465, before the item at 470.
  c.ArrowAt(105, 80, 70);
  const glm::vec2 button{200, 130};
  c.Sprite("Button", {185, 45, button.x, button.y},
           board_art::Button(world, button, Color::Rgb(0xffc34a), Color::Rgb(0xf07c00)));
  // Takes the button's exact box, so the caption is centred on it; it must come after the button
  // to be seen.
  c.Label("Caption", {185, 45, button.x, button.y}, "소환", 50, Color::Rgb(0x3a1600));
  c.ArrowAt(395, 80, 70);
  c.Sprite("Item", {470, 50, 120, 120}, items.Picture("potion", 1, true));
}

void Fall(Canvas& c) {
  c.Sprite("Turret", {40, 10, 200, 200}, battle_art::TurretHit());
  c.Label("Hp", {250, 30, 330, 70}, "HP 0", 56, Color::Rgb(0xff5a5a));
  // The round steps back by one when the turret falls.
  c.Label("Rounds", {250, 110, 330, 70}, "2-3 → 2-2", 50, Color::White());
}

void Retry(Canvas& c, World& world) {
  const glm::vec2 button{300, 130};
  c.Sprite("Button", {50, 45, button.x, button.y},
           board_art::Button(world, button, Color::Rgb(0x7dff9a), Color::Rgb(0x1e9e50)));
  c.Label("Caption", {50, 45, button.x, button.y}, "다시 도전", 50, Color::Rgb(0x0c2a16));
  c.ArrowAt(370, 80);
  c.Label("Round", {460, 55, 130, 110}, "2-3", 60, Color::Rgb(0xffd54a));
}

void Boss(Canvas& c, World& world, ItemArt& items) {
  c.Sprite("Boss", {40, 0, 190, 220}, battle_art::Enemy(EnemyLook::Demon, Color::Rgb(0xe8344a), 6));
  c.ArrowAt(245, 80);
  const glm::vec2 field{240, 160};
  c.Sprite("BossField", {340, 30, field.x, field.y}, board_art::BossField(world, field));
  // The pair fills x 360 to 560 of a field that spans 340 to 580, leaving 20 at each end.
  c.Sprite("Shield1", {360, 60, 100, 100}, items.Picture("shield", 1, true));
  c.Sprite("Shield2", {460, 60, 100, 100}, items.Picture("shield", 1, true));
}

void Shield(Canvas& c, ItemArt& items) {
  // Level 4 is the first at which the shield icon takes its gold look, and the label below says
  // the same number.
  c.Sprite("Item", {30, 50, 120, 120}, items.Picture("shield", 4, true));
  c.Label("Level", {30, 170, 120, 44}, "Lv.4", 34, Color::Rgb(0xffd54a));
  c.ArrowAt(170, 80);
  c.Sprite("Turret", {300, 20, 180, 180}, battle_art::Turret());
  // Centred on the turret at (390, 110) and 20 larger on each side; added last so that it covers
  // the turret.
  c.Sprite("Dome", {280, 0, 220, 220}, art::Shield());
}

}  // namespace

std::span<const std::string_view> Names() { return kNames; }

bool IsPicture(std::string_view name) { return std::find(kNames.begin(), kNames.end(), name) != kNames.end(); }

// The box moves the picture but does not scale it, since the positions inside are fixed; a box
// smaller than 600 x 220 would let the parts stick out.
void Build(World& world, GameObject& parent, std::string_view name, vec4 box) {
  GameObject& group = ui::Rect(world, "Picture", parent, box).gameObject();
  Canvas c{world, group};
  // Lives for this one picture only. The sprites it paints stay in the world's sprite library, so
  // later pages reuse them.
  ItemArt items(world);
  // A name that matches no branch leaves just the empty group.
  if (name == "merge") Merge(c, items);
  else if (name == "equip") Equip(c, items);
  else if (name == "use") Use(c, items);
  else if (name == "buy") Buy(c, world, items);
  else if (name == "fall") Fall(c);
  else if (name == "retry") Retry(c, world);
  else if (name == "boss") Boss(c, world, items);
  else if (name == "shield") Shield(c, items);
}

}  // namespace game::help_pictures
