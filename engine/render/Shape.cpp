/*
 * Describes shapes as signed distance functions, negative inside and positive outside, each with a
 * bounding box. Circles, rounded rectangles, ellipses and capsules have their own formulas, while
 * the straight-edged figures other than Rect become corner lists for Polygon. The combining
 * methods wrap existing functions in a new one and share the old ones by pointer, so the shapes
 * they start from stay unchanged.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// Even-odd signed distance to a closed polygon, exact everywhere.
float PolygonDistance(const std::vector<glm::vec2>& v, glm::vec2 p) {
  // Distances stay squared through the loop, so a single square root at the end is enough.
  float best = glm::dot(p - v[0], p - v[0]);
  float sign = 1;
  // j trails i and starts at the last corner, which closes the outline.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const float len2 = glm::dot(e, e);
    // The vector from the nearest point of this edge to p. Clamping keeps that point between the
    // two corners, and a zero-length edge counts as its corner.
    const glm::vec2 b = w - e * (len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f);
    best = std::min(best, glm::dot(b, b));
    // Flips the sign for each edge that a horizontal ray from p crosses, so an odd count means
    // inside. Pairing >= with < counts a corner shared by two edges once, and testing for all or
    // none accepts either winding direction.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(best);
}

std::vector<glm::vec2> CirclePoints(glm::vec2 center, int count, float rotationDegrees,
                                    const std::function<float(int)>& radiusOf) {
  std::vector<glm::vec2> points;
  points.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    // Angle 0 points up; y grows downward in sprite pixels.
    const float a = glm::radians(rotationDegrees) + float(i) * 2.f * float(M_PI) / float(count);
    const float r = radiusOf(i);
    // Corners run clockwise on screen: four of them without rotation come out up, right, down,
    // left.
    points.push_back(center + glm::vec2(std::sin(a) * r, -std::cos(a) * r));
  }
  return points;
}

}  // namespace

Shape::Shape(Distance distance, glm::vec2 min, glm::vec2 max)
    : distance_(std::make_shared<const Distance>(std::move(distance))), min_(min), max_(max) {}

Shape Shape::Circle(glm::vec2 center, float radius) {
  return Shape([=](glm::vec2 p) { return glm::length(p - center) - radius; }, center - radius, center + radius);
}

// The radius is the outer edge: radius 10 with thickness 3 fills from 7 to 10.
Shape Shape::Ring(glm::vec2 center, float radius, float thickness) {
  return Circle(center, radius).Border(thickness);
}

Shape Shape::Rect(glm::vec2 min, glm::vec2 max) { return RoundedRect(min, max, 0); }

Shape Shape::RoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius) {
  const glm::vec2 center = (min + max) * 0.5f;
  const glm::vec2 half = glm::abs(max - min) * 0.5f;
  // The corner radius cannot exceed half the shorter side: a 20 by 10 rectangle asked for 8 gets
  // 5.
  const float r = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
  return Shape(
      [=](glm::vec2 p) {
        // abs folds all four quarters into one. Outside, the length term measures to the rounded
        // corner or side; inside, the max term gives the depth below the nearest side. For half
        // sizes 10 and 5 without rounding, the centre gives -5.
        const glm::vec2 q = glm::abs(p - center) - half + r;
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
      },
      center - half, center + half);
}

Shape Shape::Ellipse(glm::vec2 center, glm::vec2 radii) {
  assert(radii.x > 0 && radii.y > 0);
  return Shape(
      [=](glm::vec2 p) {
        // A close approximation of the true distance; exact on the axes, good enough for a one-pixel edge.
        const glm::vec2 d = p - center;
        const float k0 = glm::length(d / radii);
        const float k1 = glm::length(d / (radii * radii));
        // For radii (10, 5) and a point 20 to the right of the centre, k0 = 2 and k1 = 0.2, giving
        // 2 * 1 / 0.2 = 10. At the centre k1 is zero, so the depth to the nearest edge is returned
        // directly.
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
      },
      center - radii, center + radii);
}

Shape Shape::Polygon(std::vector<glm::vec2> points) {
  assert(points.size() >= 3);
  glm::vec2 lo = points[0], hi = points[0];
  for (glm::vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The function takes over the points, so the bounds have to be computed before this move.
  return Shape([v = std::move(points)](glm::vec2 p) { return PolygonDistance(v, p); }, lo, hi);
}

Shape Shape::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return Polygon({a, b, c}); }

Shape Shape::RegularPolygon(glm::vec2 center, float radius, int sides, float rotationDegrees) {
  assert(sides >= 3);
  // The radius reaches the corners, not the middles of the sides, and without rotation the first
  // corner points up.
  return Polygon(CirclePoints(center, sides, rotationDegrees, [=](int) { return radius; }));
}

Shape Shape::Hexagon(glm::vec2 center, float radius, float rotationDegrees) {
  return RegularPolygon(center, radius, 6, rotationDegrees);
}

Shape Shape::Diamond(glm::vec2 center, glm::vec2 halfSize) {
  return Polygon({center + glm::vec2(0, -halfSize.y), center + glm::vec2(halfSize.x, 0),
                  center + glm::vec2(0, halfSize.y), center + glm::vec2(-halfSize.x, 0)});
}

Shape Shape::Star(glm::vec2 center, float outerRadius, float innerRadius, int points, float rotationDegrees) {
  // Each point adds an outer and an inner corner, so two points already give the four corners of a
  // valid polygon.
  assert(points >= 2);
  return Polygon(CirclePoints(center, points * 2, rotationDegrees,
                              [=](int i) { return i % 2 == 0 ? outerRadius : innerRadius; }));
}

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float width) {
  const float r = width * 0.5f;
  return Shape(
      [=](glm::vec2 p) {
        const glm::vec2 ab = b - a, ap = p - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping to the segment is what rounds the ends, which reach half the width past a and
        // b. Equal ends give a circle.
        const float t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
        return glm::length(ap - ab * t) - r;
      },
      glm::min(a, b) - r, glm::max(a, b) + r);
}

Shape Shape::Arrow(glm::vec2 tail, glm::vec2 tip, float shaftWidth, float headWidth, float headLength) {
  const glm::vec2 along = tip - tail;
  const float length = glm::length(along);
  assert(length > 0);
  const glm::vec2 d = along / length;
  const glm::vec2 n(-d.y, d.x);
  // A head longer than the arrow is cut to its length: 15 on an arrow of 10 becomes 10, the neck
  // falls on the tail and no shaft remains.
  const float head = std::min(headLength, length);
  const glm::vec2 neck = tip - d * head;
  const float s = shaftWidth * 0.5f, h = headWidth * 0.5f;
  return Polygon({tail + n * s, neck + n * s, neck + n * h, tip, neck - n * h, neck - n * s, tail - n * s});
}

Shape Shape::Grown(float amount) const {
  auto inner = distance_;
  // A negative amount shrinks the shape but leaves the box as it was, larger than strictly needed.
  const float pad = std::max(amount, 0.f);
  Shape out = *this;
  out.distance_ = std::make_shared<const Distance>([=](glm::vec2 p) { return (*inner)(p)-amount; });
  out.min_ -= pad;
  out.max_ += pad;
  return out;
}

Shape Shape::Border(float thickness) const {
  auto inner = distance_;
  Shape out = *this;
  out.distance_ = std::make_shared<const Distance>([=](glm::vec2 p) {
    const float d = (*inner)(p);
    // The band lies inward from the old edge, so the box still fits. With thickness 3, d = -1
    // gives max(-1, -2) = -1, inside, while d = -5 gives max(-5, 2) = 2, in the hole.
    return std::max(d, -(d + thickness));
  });
  return out;
}

Shape Shape::Moved(glm::vec2 offset) const {
  auto inner = distance_;
  // Moving the shape by an offset means sampling the old function at the point moved back by it.
  return Shape([=](glm::vec2 p) { return (*inner)(p - offset); }, min_ + offset, max_ + offset);
}

Shape Shape::Union(const Shape& other) const {
  auto a = distance_, b = other.distance_;
  return Shape([=](glm::vec2 p) { return std::min((*a)(p), (*b)(p)); }, glm::min(min_, other.min_),
               glm::max(max_, other.max_));
}

Shape Shape::Intersection(const Shape& other) const {
  auto a = distance_, b = other.distance_;
  // The larger distance is negative only where both are. Boxes that do not overlap leave min above
  // max: 0..4 and 6..10 give min 6, max 4.
  return Shape([=](glm::vec2 p) { return std::max((*a)(p), (*b)(p)); }, glm::max(min_, other.min_),
               glm::min(max_, other.max_));
}

Shape Shape::Minus(const Shape& other) const {
  auto a = distance_, b = other.distance_;
  // Negating the other distance swaps its inside and outside. Cutting adds no area, so this
  // shape's box is kept.
  return Shape([=](glm::vec2 p) { return std::max((*a)(p), -(*b)(p)); }, min_, max_);
}

}  // namespace engine
