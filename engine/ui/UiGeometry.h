#pragma once
// Small geometry shared by the rect, the canvas and the canvas walks.
#include <array>
#include <cmath>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::ui_geometry {

// parentToScreen * (the transform's local matrix), without building the local matrix: UI objects are mostly
// unrotated, and the walks do this for every element of every raycast.
inline glm::mat4 Compose(const glm::mat4& parent, const Transform& transform) {
  const glm::vec3 p = transform.localPosition();
  const glm::quat q = transform.localRotation();
  const glm::vec3 s = transform.localScale();
  glm::mat4 m;
  if (q.w == 1.f) {
    m[0] = parent[0] * s.x;
    m[1] = parent[1] * s.y;
    m[2] = parent[2] * s.z;
  } else {
    const glm::mat3 r = glm::mat3_cast(q);
    for (int i = 0; i < 3; ++i) {
      const glm::vec3 c = r[i] * s[i];
      m[i] = parent[0] * c.x + parent[1] * c.y + parent[2] * c.z;
    }
  }
  m[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
  return m;
}

// A local point of a rect's plane (z = 0) through a homogeneous local -> screen matrix; nullopt behind the camera.
inline std::optional<glm::vec2> ToScreen(const glm::mat4& toScreen, glm::vec2 local) {
  const glm::vec4 h = toScreen[0] * local.x + toScreen[1] * local.y + toScreen[3];
  if (h.w <= 1e-6f) return std::nullopt;
  return glm::vec2(h.x / h.w, h.y / h.w);
}

// The local point of a rect's plane (z = 0) under a screen point: the inverse of the plane's homography
// (local x, y, 1) -> (screen x * w, screen y * w, w). Nullopt when the plane is seen edge-on or the point of the
// plane under the screen point lies behind the camera. No corner projection and one division, since raycasts do this
// for every element.
inline std::optional<glm::vec2> ScreenToPlane(const glm::mat4& toScreen, glm::vec2 screen) {
  // Rows x, y, w of the columns for local x, local y and the origin.
  const float a = toScreen[0].x, b = toScreen[1].x, c = toScreen[3].x;
  const float d = toScreen[0].y, e = toScreen[1].y, f = toScreen[3].y;
  const float g = toScreen[0].w, h = toScreen[1].w, i = toScreen[3].w;
  // Adjugate rows times (screen, 1).
  const float A = e * i - f * h, B = c * h - b * i, C = b * f - c * e;
  const float D = f * g - d * i, E = a * i - c * g, F = c * d - a * f;
  const float G = d * h - e * g, H = b * g - a * h, I = a * e - b * d;
  const float qx = A * screen.x + B * screen.y + C;
  const float qy = D * screen.x + E * screen.y + F;
  const float qz = G * screen.x + H * screen.y + I;
  const float det = a * A + b * D + c * G;
  // qz = det / w at the plane point: w > 0 (in front) exactly when qz and det agree in sign.
  if (std::abs(qz) < 1e-12f || (qz > 0) != (det > 0)) return std::nullopt;
  const float inv = 1.f / qz;
  return glm::vec2(qx * inv, qy * inv);
}

inline float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A projected rect is a convex quad, wound either way (a mirrored element winds the other way).
inline bool PointInQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const float c = Cross(q[(i + 1) & 3] - q[i], p - q[i]);
    anyPositive |= c > 0;
    anyNegative |= c < 0;
    if (anyPositive && anyNegative) return false;
  }
  return true;
}

// Where a world ray meets the plane z = 0 of a local space; nullopt when it runs along the plane.
inline std::optional<glm::vec3> IntersectLocalPlane(const glm::mat4& localToWorld, const Ray& ray) {
  const glm::mat4 inverse = glm::inverse(localToWorld);
  const glm::vec3 origin = glm::vec3(inverse * glm::vec4(ray.origin, 1));
  const glm::vec3 direction = glm::vec3(inverse * glm::vec4(ray.direction, 0));
  if (std::abs(direction.z) < 1e-9f) return std::nullopt;
  const float t = -origin.z / direction.z;
  glm::vec3 hit = origin + direction * t;
  hit.z = 0;
  return hit;
}

}  // namespace engine::ui_geometry
