/*
 * Spawns, moves, retires and draws particles. Each frame Simulate moves and ages the ones already
 * out, drops the expired, then works out how many new ones are due and passes that number to Emit.
 * Play resets the emission counters and fires the burst; the playing flag outlasts the emitting
 * flag until the last particle is gone. Draw only reads the particles and turns each visible one
 * into a screen-aligned quad.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  elapsed_ = 0;
  emittedByRate_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::OnEnabled() {
  if (playOnEnable) Play();
}

void ParticleSystem::OnFrame() { Simulate(time().delta); }

glm::vec3 ParticleSystem::RandomDirection(const glm::quat& rotation) {
  Random& rng = random();
  // Normalizing a zero vector would give NaN, so a missing direction falls back to up.
  const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  const float spread = glm::radians(std::clamp(spreadDegrees, 0.f, 180.f));
  glm::vec3 local;
  if (flat) {
    // Turn the axis within the x-y plane by up to the spread either way.
    const float base = std::atan2(axis.y, axis.x);
    // A spread of 180 covers the full circle. The axis's z is ignored here; an axis straight along
    // z gives angle 0, the x direction.
    const float a = base + rng.Range(-spread, spread);
    local = {std::cos(a), std::sin(a), 0};
  } else {
    // Uniform over the cap of the sphere within the spread around the axis.
    const float cosTheta = rng.Range(std::cos(spread), 1.f);
    // Rounding could push 1 - cos² just below zero, and the square root would then be NaN.
    const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
    const float phi = rng.Range(0.f, 2 * float(M_PI));
    // The cross product below needs a helper that is not parallel to the axis, so an axis close to
    // vertical uses x instead of y.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    local = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
  }
  return rotation * local;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Random& rng = random();
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  // Births beyond the cap are dropped, not postponed: Simulate counts them as emitted whether or
  // not they found room.
  const int room = std::max(0, maxParticles - int(particles_.size()));
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    // The offset is made in the object's own space and then rotated, so a flat scatter stays in
    // the object's x-y plane.
    if (spawnRadius > 0) {
      glm::vec3 offset = flat ? glm::vec3(rng.InsideUnitCircle(), 0) : rng.OnUnitSphere() * rng.Value();
      p.position += rotation * offset * spawnRadius;
    }
    p.velocity = RandomDirection(rotation) * rng.Range(speedMin, speedMax);
    p.age = 0;
    // Kept above zero because Draw divides age by lifetime.
    p.lifetime = std::max(rng.Range(lifetimeMin, lifetimeMax), 1e-4f);
    p.size = rng.Range(startSizeMin, startSizeMax);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Move and age what is out first, so a particle born this step starts at age 0 where it was emitted.
  const float keep = drag > 0 ? 1.f / (1.f + drag * seconds) : 1.f;
  for (Particle& p : particles_) {
    // The divisor form of `keep` stays positive however long the step, so drag slows a particle
    // but never reverses it: drag 2 over 0.1 s keeps 1 / 1.2, about 0.83.
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    p.age += seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    elapsed_ += seconds;
    // A burst-only system has nothing left to emit after its burst, so it ends with its last particle.
    if (!loop && (elapsed_ >= duration || rate <= 0)) emitting_ = false;
    // Count what is due since the cycle began rather than adding fractions, so the total never drifts.
    const float cycle = loop ? elapsed_ : std::min(elapsed_, duration);
    // The small addition stops a product such as 2.9999 from truncating to 2. At rate 30 and steps
    // of 0.05 s, the totals due are 1, then 3, so the second step emits 2.
    const int due = int(rate * cycle + 1e-3f);
    Emit(due - emittedByRate_);
    emittedByRate_ = std::max(emittedByRate_, due);
    if (loop && duration > 0 && elapsed_ >= duration) {
      // Each loop begins with its own burst.
      elapsed_ = std::fmod(elapsed_, duration);
      // The time past the loop's end was already paid for above, so it is booked as emitted. With
      // rate 10, duration 1 and 1.25 s elapsed, 12 were due; the new cycle starts at 0.25 s with 2
      // counted.
      emittedByRate_ = int(rate * elapsed_ + 1e-3f);
      Emit(burstCount);
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawList& list, const Camera& camera) const {
  if (particles_.empty()) return;
  // The default dot is fetched on the first draw that needs it and then kept; a sprite set later
  // still takes precedence.
  if (!sprite && !dot_)
    dot_ = RenderSystem::Of(camera.world()).sprites().Get("engine/softDot", [] { return SpritePainter::SoftDot(); });
  const SpriteRef& picture = sprite ? sprite : dot_;
  for (const Particle& p : particles_) {
    const float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    const Color color = Color::Lerp(startColor, endColor, life);
    if (color.a <= 0) continue;
    const glm::vec3 s = camera.WorldToScreen(p.position);
    if (s.z < camera.nearPlane || s.z > camera.farPlane) continue;
    const float diameter = p.size * (1 + (endSizeScale - 1) * life);
    // Half the world diameter divided by world units per pixel: 0.2 units at 0.01 units per pixel
    // gives a radius of 10 pixels. The plane test above has already removed depths nearer than the
    // near plane.
    const float r = diameter * 0.5f / camera.UnitsPerPixel(s.z);
    if (r <= 0.05f) continue;
    const glm::vec2 c(s.x, s.y);
    DrawQuad quad{{c + glm::vec2(-r, -r), c + glm::vec2(r, -r), c + glm::vec2(r, r), c + glm::vec2(-r, r)},
                  picture,
                  color};
    quad.tintChangesEveryFrame = true;
    list.Add(std::move(quad));
  }
}

void ParticleSystem::Describe(nlohmann::json& out) const {
  out["playing"] = playing_;
  out["particles"] = particles_.size();
}

}  // namespace engine
