#pragma once
// For the software renderer: sprites resampled to the exact pixel size they are drawn at, with their tint and
// mirroring baked in. SDL blends such an unscaled, untinted copy several times faster than it scales and tints
// one while drawing, and our own resampling averages texels instead of picking the nearest one. The most recently
// drawn are kept up to a pixel budget; a size that changes every frame simply makes a new one.
#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class SdlScaledSprites {
 public:
  struct Request {
    const Sprite* sprite;
    glm::vec2 uv0, uv1;  // part shown; u1 < u0 or v1 < v0 mirrors
    int width, height;   // destination pixels
    uint32_t tint;       // 0xRRGGBBAA multiplied into every texel
  };

  explicit SdlScaledSprites(SDL_Renderer* renderer, size_t pixelBudget = size_t(8) << 20);
  ~SdlScaledSprites();
  SdlScaledSprites(const SdlScaledSprites&) = delete;
  SdlScaledSprites& operator=(const SdlScaledSprites&) = delete;

  // Null when the size is beyond what is worth keeping (draw it the slow way then).
  SDL_Texture* Get(const Request& request);
  size_t size() const { return index_.size(); }
  size_t pixels() const { return pixels_; }

 private:
  struct Key {
    uint64_t sprite;
    float u0, v0, u1, v1;
    int width, height;
    uint32_t tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Item {
    Key key;
    SDL_Texture* texture;
  };
  SDL_Texture* Make(const Request& request) const;

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t pixels_ = 0;
  std::list<Item> items_;  // most recent first
  std::unordered_map<Key, std::list<Item>::iterator, KeyHash> index_;
};

}  // namespace engine
