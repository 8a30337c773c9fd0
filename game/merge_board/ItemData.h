#pragma once
// What the board shows of one kind at one level: its picture, and the name and description the info panel reads.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

struct ItemData {
  engine::SpriteRef itemSprite;
  std::string itemName;
  std::string itemInfo;
};

}  // namespace game
