#pragma once
// An outline for SpritePainter, as a signed distance in pixels (negative inside), so every shape gets the same
// anti-aliased edge, can be grown, shrunk, bordered or combined, and a shadow is just the same shape blurred.
// Coordinates are sprite pixels: origin top-left, y down.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Shape {
 public:
  using Distance = std::function<float(glm::vec2)>;

  // `min`..`max` must contain every point where the distance is below zero.
  Shape(Distance distance, glm::vec2 min, glm::vec2 max);

  static Shape Circle(glm::vec2 center, float radius);
  // Annulus whose outer edge is `radius`.
  static Shape Ring(glm::vec2 center, float radius, float thickness);
  static Shape Rect(glm::vec2 min, glm::vec2 max);
  static Shape RoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius);
  static Shape Ellipse(glm::vec2 center, glm::vec2 radii);
  // Any simple polygon, either winding.
  static Shape Polygon(std::vector<glm::vec2> points);
  static Shape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
  // `sides` corners on a circle; rotation in degrees, 0 puts the first corner straight up.
  static Shape RegularPolygon(glm::vec2 center, float radius, int sides, float rotationDegrees = 0);
  static Shape Hexagon(glm::vec2 center, float radius, float rotationDegrees = 0);
  static Shape Diamond(glm::vec2 center, glm::vec2 halfSize);
  static Shape Star(glm::vec2 center, float outerRadius, float innerRadius, int points = 5,
                    float rotationDegrees = 0);
  // A thick segment with round ends.
  static Shape Capsule(glm::vec2 a, glm::vec2 b, float width);
  // Shaft from `tail` to the head's tip at `tip`.
  static Shape Arrow(glm::vec2 tail, glm::vec2 tip, float shaftWidth, float headWidth, float headLength);

  // Grows the outline outward by `amount` pixels (shrinks when negative).
  Shape Grown(float amount) const;
  // The band `thickness` pixels wide just inside the edge: a border that stays within the shape.
  Shape Border(float thickness) const;
  Shape Moved(glm::vec2 offset) const;
  Shape Union(const Shape& other) const;
  Shape Intersection(const Shape& other) const;
  Shape Minus(const Shape& other) const;

  float operator()(glm::vec2 p) const { return (*distance_)(p); }
  glm::vec2 min() const { return min_; }
  glm::vec2 max() const { return max_; }

 private:
  // Shared so that combining shapes does not copy whole trees of closures.
  std::shared_ptr<const Distance> distance_;
  glm::vec2 min_, max_;
};

}  // namespace engine
