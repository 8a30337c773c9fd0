#pragma once
// A picture made in code (there are no image files): 8-bit RGBA pixels, row by row from the top. Immutable once
// made and shared; backends cache their textures by id(). A sprite may be painted on first use: its size is known
// at once, its pixels when someone first asks for them, so a run that never draws it never paints it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Sprite {
 public:
  Sprite(std::string name, int width, int height, std::vector<uint32_t> pixels, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)), pivot_(pivot),
        pixelsPerUnit_(pixelsPerUnit), id_(NextId()), painted_(true) {}
  using Painter = std::function<std::vector<uint32_t>()>;
  // Painted by `paint` on the first call to pixels(), from whichever thread makes it; `paint` must give exactly
  // width x height pixels.
  Sprite(std::string name, int width, int height, Painter paint, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100)
      : name_(std::move(name)), width_(width), height_(height), paint_(std::move(paint)), pivot_(pivot),
        pixelsPerUnit_(pixelsPerUnit), id_(NextId()), painted_(false) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBBAA per pixel.
  const std::vector<uint32_t>& pixels() const {
    if (!painted_.load(std::memory_order_acquire)) Paint();
    return pixels_;
  }
  // False until the pixels of a sprite painted on first use were asked for.
  bool painted() const { return painted_.load(std::memory_order_acquire); }
  // The point the sprite is placed and turned by, 0..1 from its bottom-left corner.
  glm::vec2 pivot() const { return pivot_; }
  // Sprite pixels per world unit on the battle field.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  uint64_t id() const { return id_; }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  std::string name_;
  int width_, height_;
  mutable std::vector<uint32_t> pixels_;
  mutable Painter paint_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
  uint64_t id_;
  mutable std::atomic<bool> painted_;
  mutable std::once_flag paintOnce_;

  void Paint() const {
    std::call_once(paintOnce_, [this] {
      pixels_ = paint_();
      paint_ = nullptr;
      painted_.store(true, std::memory_order_release);
    });
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
