#pragma once
// The pictures of the board's items, painted in code: a frame whose colour and border rise with the level, and the
// kind's icon on it (sword, heart, bomb, potion, cross, shield). Usable items wear a yellow rim, the mark that they
// can be dropped on the battle field. Each picture is painted once per world and shared; the kinds share each
// level's frame, which is painted once per painter.
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"

namespace game {

class ItemArt {
 public:
  explicit ItemArt(engine::World& world) : world_(world) {}

  // The icon names the item table may use.
  static std::span<const std::string_view> PictureNames();
  static bool IsPicture(std::string_view name);

  // Levels past the last frame colour keep the last one.
  engine::SpriteRef Picture(std::string_view picture, int level, bool usable);

  // Parts of every item template.
  static engine::SpriteRef MaxBadge(engine::World& world);
  static engine::SpriteRef LevelBadge(engine::World& world);
  static engine::SpriteRef NiceBorder(engine::World& world);
  static engine::SpriteRef MergeHint(engine::World& world);

 private:
  const engine::SpritePainter& Frame(int level, bool usable);

  engine::World& world_;
  std::map<std::pair<int, bool>, engine::SpritePainter> frames_;
};

}  // namespace game
