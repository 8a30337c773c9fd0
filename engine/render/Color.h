/*
 * Keeps colours as floats and converts to and from packed 8-bit RGBA with red in the top byte.
 * Tinting and blending work channel by channel and do not clamp, so values may leave 0..1 until
 * Packed squeezes them into bytes.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// Linear 0..1 channels with straight (not premultiplied) alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Rgba(uint32_t rgba) {
    return {float((rgba >> 24) & 0xff) / 255.f, float((rgba >> 16) & 0xff) / 255.f, float((rgba >> 8) & 0xff) / 255.f,
            float(rgba & 0xff) / 255.f};
  }
  // The shift drops anything above the low 24 bits and 0xff becomes alpha: 0x101820 turns into
  // 0x101820ff, opaque.
  static constexpr Color Rgb(uint32_t rgb) { return Rgba((rgb << 8) | 0xff); }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
  // 8-bit RGBA packed as 0xRRGGBBAA.
  constexpr uint32_t Packed() const {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
  }
};

}  // namespace engine
