#pragma once
// For the software renderer: sprites resampled to the exact pixel size they are drawn at, with their tint and
// mirroring baked in. SDL blends such an unscaled, untinted copy several times faster than it scales and tints
// one while drawing, and our own resampling averages texels instead of picking the nearest one.
//
// Kept: a copy asked for again in the next frame, up to a fixed number of textures and pixels, the least recently
// drawn going first. A copy asked for the first time is made, drawn and freed with the frame, so what changes every
// frame (particles growing and fading, tints in a fade) never fills the cache or pushes out what stays: each eviction
// costs SDL a walk over its live textures, and memory stays flat however long the game runs.
#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class SdlScaledSprites {
 public:
  struct Request {
    const SpriteRef& sprite;
    glm::vec2 uv0, uv1;  // part shown; u1 < u0 or v1 < v0 mirrors
    int width, height;   // destination pixels
    uint32_t tint;       // 0xRRGGBBAA multiplied into every texel
  };

  static constexpr size_t kMostTextures = 1024;
  static constexpr size_t kMostPixels = size_t(2) << 20;  // 8 MB

  explicit SdlScaledSprites(SDL_Renderer* renderer, size_t mostTextures = kMostTextures,
                            size_t mostPixels = kMostPixels);
  ~SdlScaledSprites();
  SdlScaledSprites(const SdlScaledSprites&) = delete;
  SdlScaledSprites& operator=(const SdlScaledSprites&) = delete;

  // Null when the size is beyond what is worth keeping (draw it the slow way then). Valid until the next
  // EndFrame.
  SDL_Texture* Get(const Request& request);
  // Frees the copies made for this frame only; what was asked for this frame may be kept when asked again.
  void EndFrame();
  // Kept copies and their pixels; the frame's own copies are not counted.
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
  struct Texel {
    float r, g, b, a;  // r, g, b premultiplied by a
  };
  // A sprite's texels premultiplied, so averaging never lets a transparent texel's colour bleed in.
  struct Texels {
    int width = 0, height = 0;
    std::vector<Texel> texels;
    uint64_t lastUsed = 0;
  };

  SDL_Texture* Make(const Request& request);
  // Made once per sprite rather than once per size; the least recently used go beyond a few megabytes.
  const Texels& TexelsOf(const Sprite& sprite);
  void Keep(const Key& key, SDL_Texture* texture);

  SDL_Renderer* renderer_;
  size_t mostTextures_, mostPixels_;
  size_t pixels_ = 0;
  std::list<Item> items_;  // most recent first
  std::unordered_map<Key, std::list<Item>::iterator, KeyHash> index_;
  std::unordered_set<Key, KeyHash> askedThisFrame_, askedLastFrame_;  // made but not kept
  std::vector<SDL_Texture*> frameOnly_;
  std::unordered_map<uint64_t, Texels> texels_;  // by sprite id, never reused
  size_t texelCount_ = 0;
  uint64_t uses_ = 0;
};

}  // namespace engine
