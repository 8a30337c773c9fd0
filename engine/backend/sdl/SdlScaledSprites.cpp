/*
 * Resamples sprites on the CPU to an exact pixel size, with the tint baked in, and caches the
 * resulting textures. Get looks up a finished texture or has Make filter one from float texels,
 * which TexelsOf caches separately per sprite. A new result lives for one frame unless its key is
 * asked for again in the same or the next frame; then Keep puts it in a least-recently-used list.
 * EndFrame must run after each frame's drawing, as it frees the one-frame textures and moves the
 * request history on.
 */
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

constexpr size_t kMostTexels = size_t(256) << 10;  // 4 MB of float texels

// How much each source texel along one axis gives each destination pixel: the average of bilinear samples at
// one point when enlarging, or at several spread over the pixel's footprint when shrinking, so thin features
// average out instead of flickering. Bilinear sampling is separable, so the two axes are filtered one after the
// other, each texel read once per pass instead of four times per sample point.
struct Taps {
  int first = 0;               // the first source texel with a weight
  std::vector<float> weights;  // of texels first, first + 1, ...; they sum to 1
};

std::vector<Taps> AxisTaps(float from, float to, int count, int size) {
  std::vector<Taps> taps(static_cast<size_t>(count));
  const float step = (to - from) / float(count);
  // One sample per source texel stepped over: 100 texels into 40 pixels is a step of 2.5, so 3
  // samples. The small subtraction keeps rounding noise on a whole step, such as 2.00001, from
  // adding another. A mirrored range has a negative step, hence the abs.
  const int n = std::clamp(int(std::ceil(std::abs(step) - 1e-4f)), 1, kMostSamplesPerAxis);
  for (int i = 0; i < count; ++i) {
    const float start = from + step * float(i);
    int lo = size, hi = -1;
    std::array<std::array<int, 2>, kMostSamplesPerAxis> at{};
    std::array<float, kMostSamplesPerAxis> t{};
    for (int k = 0; k < n; ++k) {
      // Texel centres at +0.5, edges clamped.
      const float f = start + step * (float(k) + 0.5f) / float(n) - 0.5f;
      const int x0 = int(std::floor(f));
      t[size_t(k)] = f - float(x0);
      at[size_t(k)] = {std::clamp(x0, 0, size - 1), std::clamp(x0 + 1, 0, size - 1)};
      lo = std::min(lo, at[size_t(k)][0]);
      hi = std::max(hi, at[size_t(k)][1]);
    }
    // Samples that share a texel add up in one weight. Enlarging 2 texels to 4 pixels, pixel 1
    // samples at 0.25 and gets weights 0.75 and 0.25; pixel 0 samples at -0.25, both neighbours
    // clamp to texel 0, and its weights 0.25 + 0.75 still sum to 1.
    Taps& tap = taps[size_t(i)];
    tap.first = lo;
    tap.weights.assign(size_t(hi - lo + 1), 0.f);
    for (int k = 0; k < n; ++k) {
      tap.weights[size_t(at[size_t(k)][0] - lo)] += (1 - t[size_t(k)]) / float(n);
      tap.weights[size_t(at[size_t(k)][1] - lo)] += t[size_t(k)] / float(n);
    }
  }
  return taps;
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
  // The running hash feeds into each step, so the order of the fields counts. Packing width and
  // height into separate halves keeps 20 x 40 apart from 40 x 20.
  auto mix = [&](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix((uint64_t(bits[0]) << 32) | bits[1]);
  mix((uint64_t(bits[2]) << 32) | bits[3]);
  mix((uint64_t(uint32_t(k.width)) << 32) | uint32_t(k.height));
  mix(k.tint);
  return h;
}

SdlScaledSprites::SdlScaledSprites(SDL_Renderer* renderer, size_t mostTextures, size_t mostPixels)
    : renderer_(renderer), mostTextures_(std::max<size_t>(mostTextures, 1)), mostPixels_(mostPixels) {}

SdlScaledSprites::~SdlScaledSprites() {
  // One-frame textures are not in items_, so they are freed here first. The renderer must still
  // exist at this point.
  EndFrame();
  for (Item& item : items_)
    if (item.texture) SDL_DestroyTexture(item.texture);
}

const SdlScaledSprites::Texels& SdlScaledSprites::TexelsOf(const Sprite& s) {
  auto [it, made] = texels_.try_emplace(s.id());
  Texels& texels = it->second;
  // A counter rather than a clock: the smallest value marks the sprite unused for longest.
  texels.lastUsed = ++uses_;
  if (!made) return texels;
  texels.width = s.width();
  texels.height = s.height();
  texels.texels.resize(s.pixels().size());
  for (size_t i = 0; i < texels.texels.size(); ++i) {
    const uint32_t p = s.pixels()[i];
    // Colour is multiplied by alpha before filtering, so a transparent texel's hidden colour does
    // not bleed into the edges of a shrunken sprite.
    const float a = float(p & 0xff) / 255.f;
    texels.texels[i] = {float(p >> 24) / 255.f * a, float((p >> 16) & 0xff) / 255.f * a,
                        float((p >> 8) & 0xff) / 255.f * a, a};
  }
  texelCount_ += texels.texels.size();
  // The sprite just asked for is never evicted, because its reference is returned below. One
  // larger than the whole budget therefore stays, alone, until another sprite is loaded. The
  // reference holds until a later call evicts it.
  while (texelCount_ > kMostTexels && texels_.size() > 1) {
    auto oldest = texels_.end();
    for (auto i = texels_.begin(); i != texels_.end(); ++i)
      if (i->first != s.id() && (oldest == texels_.end() || i->second.lastUsed < oldest->second.lastUsed)) oldest = i;
    texelCount_ -= oldest->second.texels.size();
    texels_.erase(oldest);
  }
  return texels;
}

SDL_Texture* SdlScaledSprites::Make(const Request& r) {
  const Sprite& s = *r.sprite;
  const Texels& texels = TexelsOf(s);
  const std::vector<Taps> columns = AxisTaps(r.uv0.x * float(s.width()), r.uv1.x * float(s.width()), r.width, s.width());
  const std::vector<Taps> rows = AxisTaps(r.uv0.y * float(s.height()), r.uv1.y * float(s.height()), r.height,
                                          s.height());
  // Across first, only over the source rows some destination row reads.
  int rowLo = s.height(), rowHi = 0;
  // rowHi is one past the last row read. Drawing the lower half of a 64-row sprite at its own size
  // needs rows 32 to 63, so half the horizontal work is skipped.
  for (const Taps& row : rows) {
    rowLo = std::min(rowLo, row.first);
    rowHi = std::max(rowHi, row.first + int(row.weights.size()));
  }
  const size_t w = size_t(r.width);
  std::vector<Texel> across(size_t(std::max(rowHi - rowLo, 0)) * w);
  for (int y = rowLo; y < rowHi; ++y) {
    const Texel* source = &texels.texels[size_t(y) * size_t(s.width())];
    Texel* into = &across[size_t(y - rowLo) * w];
    for (size_t x = 0; x < w; ++x) {
      const Taps& column = columns[x];
      Texel sum{0, 0, 0, 0};
      for (size_t i = 0; i < column.weights.size(); ++i) {
        const Texel& t = source[size_t(column.first) + i];
        const float k = column.weights[i];
        sum.r += t.r * k, sum.g += t.g * k, sum.b += t.b * k, sum.a += t.a * k;
      }
      into[x] = sum;
    }
  }
  const float tr = float(r.tint >> 24) / 255.f, tg = float((r.tint >> 16) & 0xff) / 255.f,
              tb = float((r.tint >> 8) & 0xff) / 255.f, ta = float(r.tint & 0xff) / 255.f;
  std::vector<uint32_t> out(w * size_t(r.height));
  std::vector<Texel> line(w);
  for (int y = 0; y < r.height; ++y) {
    const Taps& row = rows[size_t(y)];
    std::fill(line.begin(), line.end(), Texel{0, 0, 0, 0});
    for (size_t j = 0; j < row.weights.size(); ++j) {
      // across starts at source row rowLo, so source row numbers are shifted by it.
      const Texel* from = &across[size_t(row.first - rowLo + int(j)) * w];
      const float k = row.weights[j];
      for (size_t x = 0; x < w; ++x) {
        line[x].r += from[x].r * k, line[x].g += from[x].g * k, line[x].b += from[x].b * k;
        line[x].a += from[x].a * k;
      }
    }
    for (size_t x = 0; x < w; ++x) {
      const Texel& sum = line[x];
      // Dividing by the summed alpha undoes the earlier multiplication. Half opaque red and half
      // transparent sums to r 0.5, a 0.5; that gives full red at alpha 128 under a white tint.
      // Zero alpha would divide by zero, so it yields 0.
      const float inv = sum.a > 0 ? 1.f / sum.a : 0.f;
      // ARGB8888 with straight alpha, tint applied.
      out[size_t(y) * w + x] = (uint32_t(Byte(sum.a * ta)) << 24) | (uint32_t(Byte(sum.r * inv * tr)) << 16) |
                               (uint32_t(Byte(sum.g * inv * tg)) << 8) | Byte(sum.b * inv * tb);
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.width, r.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, out.data(), r.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* SdlScaledSprites::Get(const Request& r) {
  // Null also tells the caller to draw the quad another way; the size limit keeps huge quads from
  // being filtered here.
  if (r.width <= 0 || r.height <= 0 || size_t(r.width) * size_t(r.height) > kLargestTexture) return nullptr;
  const Key key{r.sprite->id(), r.uv0.x, r.uv0.y, r.uv1.x, r.uv1.y, r.width, r.height, r.tint};
  if (auto it = index_.find(key); it != index_.end()) {
    // Moving the node to the front marks it as recently used; splice leaves list iterators valid,
    // so index_ needs no update.
    items_.splice(items_.begin(), items_, it->second);
    return it->second->texture;
  }
  // A sprite growing through 100, 101 and 102 pixels makes a new key each frame, and keeping those
  // would push out useful textures. A steady one is made once for its first frame, again in the
  // second, and then found in the cache. A failed one is not recorded as asked for.
  SDL_Texture* texture = Make(r);
  if (!texture) return nullptr;
  // Asked for in the frame before too (or twice in this one): it is likely to stay.
  if (askedLastFrame_.count(key) || !askedThisFrame_.insert(key).second)
    Keep(key, texture);
  else
    frameOnly_.push_back(texture);
  return texture;
}

void SdlScaledSprites::Keep(const Key& key, SDL_Texture* texture) {
  // The list owns the textures and index_ points into it, so both must change together.
  items_.push_front({key, texture});
  index_.emplace(key, items_.begin());
  pixels_ += size_t(key.width) * size_t(key.height);
  // Never evict the one just made: it is drawn right away.
  while ((pixels_ > mostPixels_ || items_.size() > mostTextures_) && items_.size() > 1) {
    Item& oldest = items_.back();
    pixels_ -= size_t(oldest.key.width) * size_t(oldest.key.height);
    SDL_DestroyTexture(oldest.texture);
    // The index entry goes before the list node, since oldest.key lives inside that node.
    index_.erase(oldest.key);
    items_.pop_back();
  }
}

void SdlScaledSprites::EndFrame() {
  for (SDL_Texture* texture : frameOnly_) SDL_DestroyTexture(texture);
  frameOnly_.clear();
  // This frame's requests become the last frame's; the older set is then emptied for the next
  // frame.
  askedLastFrame_.swap(askedThisFrame_);
  askedThisFrame_.clear();
}

}  // namespace engine
