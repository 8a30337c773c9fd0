#pragma once
// What one frame draws, in screen pixels (origin top-left, y down), in drawing order. Every engine part that shows
// something adds to it; the backend only has to draw textured quads and text.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Corners in order: top-left, top-right, bottom-right, bottom-left of the picture as it should appear, so a rotated,
// mirrored or flipping card is just other corners.
using Quad = std::array<glm::vec2, 4>;

struct DrawQuad {
  Quad corners;
  SpriteRef sprite;  // none: a solid colour
  Color color;
  // Texture coordinates of the sprite part shown: (u0, v0) top-left to (u1, v1) bottom-right.
  glm::vec2 uv0{0, 0}, uv1{1, 1};
  // The colour changes from frame to frame (particles): a backend that bakes tints into copies it keeps applies
  // this one as it draws instead, so the copies stay few.
  bool tintChangesEveryFrame = false;
};

struct DrawText {
  std::string text;  // UTF-8
  Quad box;          // the label's rect; the text is laid out inside it
  float pixelSize = 32;
  Color color;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = false;
  // The box's own size in pixels before any turn or squash (a flipping card): text keeps its layout and is
  // squashed with the box. Zero: the lengths of the box's top and left edges.
  glm::vec2 layoutSize{0, 0};
};

using DrawCommand = std::variant<DrawQuad, DrawText>;

class DrawList {
 public:
  void Add(DrawQuad quad) { commands_.emplace_back(std::move(quad)); }
  void Add(DrawText text) { commands_.emplace_back(std::move(text)); }
  // A solid axis-aligned rectangle.
  void Rect(glm::vec2 topLeft, glm::vec2 size, Color color) {
    Add(DrawQuad{{topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size, topLeft + glm::vec2(0, size.y)},
                 nullptr, color});
  }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  void Clear() { commands_.clear(); }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace engine
