/*
 * Looks sprites up by name and has a missing one made on the spot; a null result is logged but not
 * stored, so the next Get for that name calls its painter again.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"

namespace engine {

SpriteRef SpriteCache::Get(const std::string& name, const Painter& paint) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  SpriteRef sprite = paint ? paint() : nullptr;
  if (!sprite) {
    log::Error("Sprite '{}' could not be painted: its painter returned nothing", name);
    return nullptr;
  }
  sprites_.emplace(name, sprite);
  return sprite;
}

SpriteRef SpriteCache::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

// Holders of the replaced sprite keep it alive through their own reference.
void SpriteCache::Put(const std::string& name, SpriteRef sprite) { sprites_[name] = std::move(sprite); }

}  // namespace engine
