#pragma once
// Draws a frame's draw list on an SDL renderer: quads as textured triangles (sprites become textures once, keyed
// by their id, with straight-alpha blending), texts through SDL_ttf laid out in their box and mapped onto its
// corners, so turned and flipping labels follow their card. Consecutive quads of one texture go in one call.
// Texts are cached by (text, size, bold, wrap) and tinted when drawn; on the software renderer the colour is
// part of the key and baked in, because tinting there is slow.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlScaledSprites.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/render/DrawList.h"

namespace engine {

class SdlDrawer {
 public:
  // The renderer must outlive the drawer (its textures are the renderer's).
  explicit SdlDrawer(SDL_Renderer* renderer, std::filesystem::path fontDir = SdlFonts::DefaultDir());
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Draws over what is on the renderer's target, inside its current viewport.
  void Draw(const DrawList& list);

  size_t spriteTextureCount() const { return sprites_.size(); }
  size_t textTextureCount() const { return texts_.size(); }
  size_t textTexturePixels() const { return texts_.pixels(); }
  // Software renderer only: the resampled sprites kept, and their pixels.
  size_t scaledSpriteCount() const { return scaled_ ? scaled_->size() : 0; }
  size_t scaledSpritePixels() const { return scaled_ ? scaled_->pixels() : 0; }

 private:
  struct SpriteTexture {
    SDL_Texture* texture;
    std::weak_ptr<const Sprite> sprite;  // lets textures of sprites nobody holds any more be freed
  };

  SDL_Texture* TextureOf(const SpriteRef& sprite);
  void Queue(const DrawQuad& quad);
  // Software only: an upright quad as a fill or an unscaled copy; false when it must go the triangle way.
  bool DrawUpright(const DrawQuad& quad);
  void Flush();
  void DrawLabel(const DrawText& text);
  const SdlTextCache::Entry* TextTexture(const DrawText& text, int pixelSize, int wrapWidth);
  void DropUnusedSprites();
  // Sprites painted on first use that this frame shows are painted side by side before drawing: the first frames
  // show most of them at once.
  void PaintAhead(const DrawList& list);

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  SdlTextCache texts_;
  std::unordered_map<uint64_t, SpriteTexture> sprites_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  uint64_t frames_ = 0;
  std::unique_ptr<SdlScaledSprites> scaled_;  // only on the software renderer
  std::string key_;
  std::vector<const Sprite*> unpainted_;
};

}  // namespace engine
