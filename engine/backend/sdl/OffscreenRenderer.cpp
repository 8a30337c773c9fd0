/*
 * Draws frames in memory with SDL's software renderer and reads them back as a PNG or as packed
 * pixels. The constructor sets up session, surface, renderer and drawer in that order and stops at
 * the first failure, leaving the reason in error_. Draw puts a frame on the surface, and the
 * readers each work on a fresh copy from ReadBack, so they show the last frame drawn.
 */
#include "engine/backend/sdl/OffscreenRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/core/Log.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, std::filesystem::path fontDir)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  if (!session_.ok()) {
    error_ = session_.error();
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("no offscreen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("no software renderer: ") + SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Made last, so a renderer implies a drawer; Draw tests only renderer_ before using both.
  drawer_ = std::make_unique<SdlDrawer>(renderer_, fontDir.empty() ? SdlFonts::DefaultDir() : fontDir);
}

OffscreenRenderer::~OffscreenRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  // The software renderer draws into surface_, so it has to go before the surface does.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw(const DrawList& list, Color clear) {
  if (!renderer_) return;
  const uint32_t c = clear.Packed();
  // Packed holds red in the top byte and alpha in the lowest: 0x336699FF gives 0x33, 0x66, 0x99
  // and 0xFF.
  SDL_SetRenderDrawColor(renderer_, Uint8(c >> 24), Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer_);
  // The draw blend mode stays set on the renderer, so it is put back before the drawer runs.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawer_->Draw(list);
  // SDL may queue draw commands; flushing carries them out so the surface holds the finished
  // frame.
  SDL_RenderFlush(renderer_);
}

// The caller owns the returned surface and must free it. Null means there is no renderer or the
// copy failed.
SDL_Surface* OffscreenRenderer::ReadBack() const {
  if (!renderer_) return nullptr;
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!copy) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  return copy;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = "screenshot '" + file.string() + "' not written: " + why;
    return false;
  };
  if (!renderer_) return fail(error_);
  SDL_Surface* pixels = ReadBack();
  if (!pixels) return fail(std::string("the frame could not be read back: ") + SDL_GetError());
  std::error_code ec;
  // The error code is not checked: if the folder cannot be made, the save below fails and reports
  // it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const int result = IMG_SavePNG(pixels, file.c_str());
  // Freed before the result is tested, so success and failure both release the copy.
  SDL_FreeSurface(pixels);
  if (result != 0) return fail(IMG_GetError());
  return true;
}

std::vector<uint32_t> OffscreenRenderer::Pixels() const {
  std::vector<uint32_t> out;
  SDL_Surface* pixels = ReadBack();
  if (!pixels) return out;
  out.resize(size_t(width_) * size_t(height_));
  for (int y = 0; y < height_; ++y) {
    // Rows are found by pitch, since SDL may pad a row beyond width * 4 bytes.
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch);
    for (int x = 0; x < width_; ++x) {
      const Uint8* p = row + size_t(x) * 4;  // RGBA32 is R, G, B, A in memory
      // Pixels are stored row by row from the top: with a width of 10, x = 2, y = 1 goes to index
      // 12. The byte order matches the colour Draw unpacks.
      out[size_t(y) * size_t(width_) + size_t(x)] =
          (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
  }
  SDL_FreeSurface(pixels);
  return out;
}

// Copies the whole frame on each call, so Pixels is cheaper for many points. The 0 returned for a
// point outside the frame is also the value of a fully transparent black pixel.
uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SDL_Surface* pixels = ReadBack();
  if (!pixels) return 0;
  const Uint8* p = static_cast<const Uint8*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch) + size_t(x) * 4;
  const uint32_t value = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  SDL_FreeSurface(pixels);
  return value;
}

}  // namespace engine
