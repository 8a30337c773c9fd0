#pragma once
// Sparks, smoke puffs and coin bursts: particles emitted from the object's position and simulated in world space
// on game time (so pausing the game freezes them), drawn as soft dots. Random draws come from the world's seeded
// source, so a run with the same seed shows the same particles.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;  // diameter at birth, world units
  };

  // Emission. A burst comes out at Play(); `rate` particles per second follow for `duration` seconds (forever
  // when looping).
  int burstCount = 10;
  float rate = 0;
  float duration = 1;
  bool loop = false;
  bool playOnEnable = false;
  int maxParticles = 1000;

  // Birth.
  float lifetimeMin = 0.5f, lifetimeMax = 1;
  float speedMin = 1, speedMax = 2;
  glm::vec3 direction{0, 1, 0};  // in the object's space
  float spreadDegrees = 180;     // half-angle of the cone around `direction`; 180 sprays all round
  bool flat = false;             // keep the spray in the object's x-y plane (across the screen)
  float spawnRadius = 0;         // births scatter inside a ball of this radius
  float startSizeMin = 0.1f, startSizeMax = 0.1f;

  // Over each particle's life (0 at birth, 1 at death).
  float endSizeScale = 1;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  glm::vec3 gravity{0, 0, 0};  // world units / s^2
  float drag = 0;              // fraction of speed lost per second

  SpriteRef sprite;  // null: a soft white dot

  // Starts (or restarts) emitting; the burst is emitted before this returns.
  void Play();
  // Stops emitting; the particles already out live their lives unless `clear`.
  void Stop(bool clear = false);
  // True from Play until Stop, or until a non-looping system has emitted everything (a burst-only one at once)
  // and its last particle died.
  bool isPlaying() const { return playing_; }
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  void Clear() { particles_.clear(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by `seconds` (the per-frame step does this with the game delta).
  void Simulate(float seconds);

  void OnEnabled() override;
  void OnFrame() override;
  void Draw(DrawList& list, const Camera& camera) const override;
  void Describe(nlohmann::json& out) const override;

 private:
  glm::vec3 RandomDirection(const glm::quat& rotation);

  std::vector<Particle> particles_;
  float elapsed_ = 0;
  int emittedByRate_ = 0;  // this cycle's particles from the rate so far
  bool playing_ = false;
  bool emitting_ = false;
  mutable SpriteRef dot_;
};

}  // namespace engine
