#include "engine/backend/sdl/SdlScaledSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kMostSamplesPerAxis = 8;
constexpr size_t kLargestTexture = size_t(2) << 20;

struct Texel {
  float r, g, b, a;  // r, g, b premultiplied by a
};

// The sprite's texels premultiplied, so averaging never lets a transparent texel's colour bleed in.
class Texels {
 public:
  explicit Texels(const Sprite& s) : width_(s.width()), height_(s.height()), texels_(s.pixels().size()) {
    for (size_t i = 0; i < texels_.size(); ++i) {
      const uint32_t p = s.pixels()[i];
      const float a = float(p & 0xff) / 255.f;
      texels_[i] = {float(p >> 24) / 255.f * a, float((p >> 16) & 0xff) / 255.f * a,
                    float((p >> 8) & 0xff) / 255.f * a, a};
    }
  }
  const Texel& At(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return texels_[size_t(y) * size_t(width_) + size_t(x)];
  }
  // Bilinear at a point in texel units (texel centres at +0.5), edges clamped.
  Texel Sample(float x, float y) const {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    const Texel &a = At(x0, y0), &b = At(x0 + 1, y0), &c = At(x0, y0 + 1), &d = At(x0 + 1, y0 + 1);
    const float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
    return {a.r * wa + b.r * wb + c.r * wc + d.r * wd, a.g * wa + b.g * wb + c.g * wc + d.g * wd,
            a.b * wa + b.b * wb + c.b * wc + d.b * wd, a.a * wa + b.a * wb + c.a * wc + d.a * wd};
  }

 private:
  int width_, height_;
  std::vector<Texel> texels_;
};

// Where to sample for each destination pixel along one axis: one point when enlarging, several spread over the
// pixel's footprint when shrinking, so thin features average out instead of flickering.
std::vector<std::vector<float>> SamplePoints(float from, float to, int count) {
  std::vector<std::vector<float>> points(static_cast<size_t>(count));
  const float step = (to - from) / float(count);
  const int n = std::clamp(int(std::ceil(std::abs(step) - 1e-4f)), 1, kMostSamplesPerAxis);
  for (int i = 0; i < count; ++i) {
    const float start = from + step * float(i);
    for (int k = 0; k < n; ++k) points[size_t(i)].push_back(start + step * (float(k) + 0.5f) / float(n));
  }
  return points;
}

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

size_t SdlScaledSprites::KeyHash::operator()(const Key& k) const {
  uint32_t bits[4];
  std::memcpy(&bits[0], &k.u0, 4);
  std::memcpy(&bits[1], &k.v0, 4);
  std::memcpy(&bits[2], &k.u1, 4);
  std::memcpy(&bits[3], &k.v1, 4);
  size_t h = std::hash<uint64_t>()(k.sprite);
  auto mix = [&](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix((uint64_t(bits[0]) << 32) | bits[1]);
  mix((uint64_t(bits[2]) << 32) | bits[3]);
  mix((uint64_t(uint32_t(k.width)) << 32) | uint32_t(k.height));
  mix(k.tint);
  return h;
}

SdlScaledSprites::SdlScaledSprites(SDL_Renderer* renderer, size_t pixelBudget)
    : renderer_(renderer), budget_(pixelBudget) {}

SdlScaledSprites::~SdlScaledSprites() {
  for (Item& item : items_)
    if (item.texture) SDL_DestroyTexture(item.texture);
}

SDL_Texture* SdlScaledSprites::Make(const Request& r) const {
  const Sprite& s = *r.sprite;
  const Texels texels(s);
  const auto columns = SamplePoints(r.uv0.x * float(s.width()), r.uv1.x * float(s.width()), r.width);
  const auto rows = SamplePoints(r.uv0.y * float(s.height()), r.uv1.y * float(s.height()), r.height);
  const float tr = float(r.tint >> 24) / 255.f, tg = float((r.tint >> 16) & 0xff) / 255.f,
              tb = float((r.tint >> 8) & 0xff) / 255.f, ta = float(r.tint & 0xff) / 255.f;
  std::vector<uint32_t> out(size_t(r.width) * size_t(r.height));
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      Texel sum{0, 0, 0, 0};
      for (float sy : rows[size_t(y)])
        for (float sx : columns[size_t(x)]) {
          const Texel t = texels.Sample(sx, sy);
          sum.r += t.r, sum.g += t.g, sum.b += t.b, sum.a += t.a;
        }
      const float n = float(rows[size_t(y)].size() * columns[size_t(x)].size());
      const float a = sum.a / n;
      const float inv = sum.a > 0 ? 1.f / sum.a : 0.f;
      // ARGB8888 with straight alpha, tint applied.
      out[size_t(y) * size_t(r.width) + size_t(x)] = (uint32_t(Byte(a * ta)) << 24) |
                                                     (uint32_t(Byte(sum.r * inv * tr)) << 16) |
                                                     (uint32_t(Byte(sum.g * inv * tg)) << 8) | Byte(sum.b * inv * tb);
    }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.width, r.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, out.data(), r.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* SdlScaledSprites::Get(const Request& r) {
  if (r.width <= 0 || r.height <= 0 || size_t(r.width) * size_t(r.height) > kLargestTexture) return nullptr;
  const Key key{r.sprite->id(), r.uv0.x, r.uv0.y, r.uv1.x, r.uv1.y, r.width, r.height, r.tint};
  if (auto it = index_.find(key); it != index_.end()) {
    items_.splice(items_.begin(), items_, it->second);
    return it->second->texture;
  }
  SDL_Texture* texture = Make(r);
  if (!texture) return nullptr;
  items_.push_front({key, texture});
  index_.emplace(key, items_.begin());
  pixels_ += size_t(r.width) * size_t(r.height);
  // Never evict the one just made: it is drawn right away.
  while (pixels_ > budget_ && items_.size() > 1) {
    Item& oldest = items_.back();
    pixels_ -= size_t(oldest.key.width) * size_t(oldest.key.height);
    SDL_DestroyTexture(oldest.texture);
    index_.erase(oldest.key);
    items_.pop_back();
  }
  return texture;
}

}  // namespace engine
