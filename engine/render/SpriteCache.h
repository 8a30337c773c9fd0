#pragma once
// Painted sprites by name, so each picture is painted once and every user shares it (and the backend keeps one
// texture for it).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteCache {
 public:
  using Painter = std::function<SpriteRef()>;

  // The cached sprite, or paints and keeps it. A painter that returns nothing is logged and nothing is kept.
  SpriteRef Get(const std::string& name, const Painter& paint);
  // Null when nothing of that name was painted yet.
  SpriteRef Find(std::string_view name) const;
  // Replaces any sprite of the same name.
  void Put(const std::string& name, SpriteRef sprite);
  size_t size() const { return sprites_.size(); }
  void Clear() { sprites_.clear(); }

 private:
  std::map<std::string, SpriteRef, std::less<>> sprites_;
};

}  // namespace engine
