#include "engine/backend/sdl/SdlDrawer.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/InParallel.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
  const uint32_t p = c.Packed();
  return {Uint8(p >> 24), Uint8(p >> 16), Uint8(p >> 8), Uint8(p)};
}

SDL_FPoint ToSdl(glm::vec2 p) { return {p.x, p.y}; }

// A point of a box given by its corners, at (u, v) of its own width and height: bilinear, so a quad squashed by
// perspective carries its text along.
glm::vec2 OnBox(const Quad& box, float u, float v) {
  const glm::vec2 top = box[0] + (box[1] - box[0]) * u;
  const glm::vec2 bottom = box[3] + (box[2] - box[3]) * u;
  return top + (bottom - top) * v;
}

constexpr uint64_t kSweepEveryFrames = 300;

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : renderer_(renderer), fonts_(std::move(fontDir)) {
  // The software renderer blends an unscaled, untinted copy several times faster than anything else it draws,
  // so there upright quads are drawn from sprites resampled to their size and texts are rendered in their colour.
  // A GPU prefers long triangle batches and tints for free.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    scaled_ = std::make_unique<SdlScaledSprites>(renderer_);
  vertices_.reserve(1024);
  indices_.reserve(1536);
}

SdlDrawer::~SdlDrawer() {
  texts_.Clear();
  scaled_.reset();
  for (auto& [id, entry] : sprites_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlDrawer::TextureOf(const SpriteRef& sprite) {
  if (auto it = sprites_.find(sprite->id()); it != sprites_.end()) return it->second.texture;
  SDL_Texture* texture = nullptr;
  const int w = sprite->width(), h = sprite->height();
  if (w > 0 && h > 0 && sprite->pixels().size() == size_t(w) * size_t(h)) {
    // 0xRRGGBBAA words are exactly SDL's packed RGBA8888, whatever the byte order.
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture) {
      SDL_UpdateTexture(texture, nullptr, sprite->pixels().data(), w * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  if (!texture)
    log::Error("Sprite '{}' ({} x {}, {} pixels) could not become a texture: {}; it is not drawn", sprite->name(), w,
               h, sprite->pixels().size(), SDL_GetError());
  // Kept even when it failed, so the error is said once.
  sprites_.emplace(sprite->id(), SpriteTexture{texture, sprite});
  return texture;
}

bool SdlDrawer::DrawUpright(const DrawQuad& quad) {
  const Quad& c = quad.corners;
  if (c[0].y != c[1].y || c[3].y != c[2].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  // Negative sizes mirror, like swapped texture coordinates.
  glm::vec2 uv0 = quad.uv0, uv1 = quad.uv1;
  if (c[1].x < c[0].x) std::swap(uv0.x, uv1.x);
  if (c[3].y < c[0].y) std::swap(uv0.y, uv1.y);
  // Each edge rounds on its own, so quads that touch keep touching.
  const int x0 = int(std::lround(std::min(c[0].x, c[1].x))), x1 = int(std::lround(std::max(c[0].x, c[1].x)));
  const int y0 = int(std::lround(std::min(c[0].y, c[3].y))), y1 = int(std::lround(std::max(c[0].y, c[3].y)));
  const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
  if (dst.w <= 0 || dst.h <= 0) return true;
  if (!quad.sprite) {
    const SDL_Color color = ToSdl(quad.color);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return true;
  }
  if (quad.tintChangesEveryFrame) {
    // An untinted copy, tinted as it is drawn: slower to blend, but one copy per size rather than per colour.
    SDL_Texture* texture = scaled_->Get({quad.sprite, uv0, uv1, dst.w, dst.h, 0xffffffffu});
    if (!texture) return false;
    const SDL_Color color = ToSdl(quad.color);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
  }
  SDL_Texture* texture = scaled_->Get({quad.sprite, uv0, uv1, dst.w, dst.h, quad.color.Packed()});
  if (!texture) return false;
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
  return true;
}

void SdlDrawer::Queue(const DrawQuad& quad) {
  if (quad.color.a <= 0) return;  // faded out
  if (scaled_) {
    Flush();
    if (DrawUpright(quad)) return;
  }
  SDL_Texture* texture = quad.sprite ? TextureOf(quad.sprite) : nullptr;
  if (quad.sprite && !texture) return;
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
  const SDL_Color color = ToSdl(quad.color);
  const int base = int(vertices_.size());
  const glm::vec2 uv[4] = {quad.uv0, {quad.uv1.x, quad.uv0.y}, quad.uv1, {quad.uv0.x, quad.uv1.y}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({ToSdl(quad.corners[size_t(i)]), color, ToSdl(uv[i])});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlDrawer::Flush() {
  if (!vertices_.empty())
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

const SdlTextCache::Entry* SdlDrawer::TextTexture(const DrawText& text, int pixelSize, int wrapWidth) {
  const bool multiline = wrapWidth > 0 || text.text.find('\n') != std::string::npos;
  key_.assign(text.text);
  key_ += '\x1f';
  key_ += std::to_string(pixelSize);
  key_ += text.bold ? 'b' : 'r';
  if (scaled_) key_ += std::to_string(text.color.Packed());
  if (multiline) {
    // Wrapped lines are aligned inside the texture, so the alignment is part of what was rendered.
    key_ += std::to_string(wrapWidth);
    key_ += char('0' + int(text.hAlign));
  }
  if (const SdlTextCache::Entry* hit = texts_.Find(key_)) return hit;

  TTF_Font* font = fonts_.For(text.text, pixelSize, text.bold);
  if (!font) return nullptr;
  const SDL_Color white = scaled_ ? ToSdl(text.color) : SDL_Color{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (multiline) {
    TTF_SetFontWrappedAlign(font, text.hAlign == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : text.hAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), white, Uint32(wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.text.c_str(), white);
  }
  SdlTextCache::Entry entry;
  if (surface) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  if (!entry.texture) log::Error("Text '{}' could not be drawn: {}", text.text, TTF_GetError());
  // A failure is kept too, so it is not retried (and logged) every frame.
  return texts_.Put(key_, entry);
}

void SdlDrawer::DrawLabel(const DrawText& text) {
  if (text.text.empty() || text.color.a <= 0) return;
  const Quad& box = text.box;
  const glm::vec2 edges(glm::length(box[1] - box[0]), glm::length(box[3] - box[0]));
  const glm::vec2 layout = text.layoutSize.x > 0 && text.layoutSize.y > 0 ? text.layoutSize : edges;
  if (layout.x < 0.5f || layout.y < 0.5f) return;
  const int pixelSize = int(std::lround(text.pixelSize));
  if (pixelSize < 1) return;

  const SdlTextCache::Entry* entry = TextTexture(text, pixelSize, text.wrap ? std::max(1, int(layout.x)) : 0);
  if (!entry || !entry->texture) return;
  const float w = float(entry->width), h = float(entry->height);
  const float x = text.hAlign == HAlign::Left ? 0 : text.hAlign == HAlign::Right ? layout.x - w : (layout.x - w) / 2;
  const float y = text.vAlign == VAlign::Top ? 0 : text.vAlign == VAlign::Bottom ? layout.y - h : (layout.y - h) / 2;

  glm::vec2 corners[4] = {OnBox(box, x / layout.x, y / layout.y), OnBox(box, (x + w) / layout.x, y / layout.y),
                          OnBox(box, (x + w) / layout.x, (y + h) / layout.y),
                          OnBox(box, x / layout.x, (y + h) / layout.y)};
  // An upright, unscaled label lands on whole pixels so its glyphs stay sharp.
  const bool upright = box[0].y == box[1].y && box[0].x == box[3].x && box[1].x > box[0].x && box[3].y > box[0].y &&
                       std::abs(edges.x - layout.x) < 0.01f && std::abs(edges.y - layout.y) < 0.01f;
  if (upright) {
    const glm::vec2 snap = glm::round(corners[0]) - corners[0];
    for (glm::vec2& c : corners) c += snap;
    if (scaled_) {
      const SDL_Rect dst{int(corners[0].x), int(corners[0].y), entry->width, entry->height};
      SDL_RenderCopy(renderer_, entry->texture, nullptr, &dst);
      return;
    }
  }

  const SDL_Color color = scaled_ ? SDL_Color{255, 255, 255, 255} : ToSdl(text.color);
  const SDL_Vertex v[4] = {{ToSdl(corners[0]), color, {0, 0}},
                           {ToSdl(corners[1]), color, {1, 0}},
                           {ToSdl(corners[2]), color, {1, 1}},
                           {ToSdl(corners[3]), color, {0, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, entry->texture, v, 4, indices, 6);
}

void SdlDrawer::DropUnusedSprites() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.sprite.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlDrawer::PaintAhead(const DrawList& list) {
  unpainted_.clear();
  for (const DrawCommand& command : list.commands())
    if (const auto* quad = std::get_if<DrawQuad>(&command); quad && quad->sprite && !quad->sprite->painted())
      unpainted_.push_back(quad->sprite.get());
  if (unpainted_.size() < 2) return;
  std::sort(unpainted_.begin(), unpainted_.end());
  unpainted_.erase(std::unique(unpainted_.begin(), unpainted_.end()), unpainted_.end());
  InParallel(unpainted_.size(), [&](size_t i) { unpainted_[i]->pixels(); });
#ifdef __GLIBC__
  // Painting goes through float buffers several times the sprites' size, freed in the painting threads' own
  // heaps; hand that memory back rather than keep it for the rest of the game.
  malloc_trim(0);
#endif
}

void SdlDrawer::Draw(const DrawList& list) {
  PaintAhead(list);
  batchTexture_ = nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& command : list.commands()) {
    if (const auto* quad = std::get_if<DrawQuad>(&command)) {
      Queue(*quad);
    } else if (const auto* text = std::get_if<DrawText>(&command)) {
      Flush();
      DrawLabel(*text);
    }
  }
  Flush();
  if (scaled_) scaled_->EndFrame();
  if (++frames_ % kSweepEveryFrames == 0) DropUnusedSprites();
}

}  // namespace engine
