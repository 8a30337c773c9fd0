#pragma once
// A picture made in code (there are no image files): 8-bit RGBA pixels, row by row from the top. Immutable once
// made and shared; backends cache their textures by id().
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Sprite {
 public:
  Sprite(std::string name, int width, int height, std::vector<uint32_t> pixels, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)), pivot_(pivot),
        pixelsPerUnit_(pixelsPerUnit), id_(NextId()) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBBAA per pixel.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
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
  std::vector<uint32_t> pixels_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
  uint64_t id_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
