/*
 * Plays effects in a stepped world and checks the particles themselves: how many there are, how
 * long they live, where they move and how they are drawn. Play starts an effect, world steps age
 * it, and Draw turns particles into quads. Steps of 1/60 s turn lifetimes and rates into exact
 * frame counts.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine {
namespace {

using ParticleSystemTest = test::RenderFixture;
constexpr double kFrame = 1.0 / 60;

TEST_F(ParticleSystemTest, BurstComesOutAtPlayAndDiesAfterItsLifetime) {
  auto& fx = Add<ParticleSystem>("hit", {0, 0, 0});
  fx.burstCount = 24;
  fx.lifetimeMin = 0.4f;
  fx.lifetimeMax = 0.5f;
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 24u);
  for (const auto& p : fx.particles()) {
    EXPECT_GE(p.lifetime, 0.4f);
    EXPECT_LE(p.lifetime, 0.5f);
  }
  for (int i = 0; i < 23; ++i) world.Step(kFrame);  // 0.383 s: younger than any lifetime
  EXPECT_EQ(fx.particleCount(), 24u);
  for (int i = 0; i < 8; ++i) world.Step(kFrame);  // 0.517 s: older than every lifetime
  EXPECT_EQ(fx.particleCount(), 0u);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsForTheDurationThenStops) {
  auto& fx = Add<ParticleSystem>("smoke", {0, 0, 0});
  fx.burstCount = 0;
  fx.rate = 30;
  fx.duration = 1;
  fx.lifetimeMin = fx.lifetimeMax = 5;
  fx.Play();
  // Two seconds pass but emission lasts only one, so rate 30 gives 30 particles; their 5 s life
  // keeps all of them around.
  for (int i = 0; i < 120; ++i) world.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 30u);
  EXPECT_TRUE(fx.isPlaying());  // still showing what it emitted
  // A plain Stop ends playing but keeps the particles, Stop(true) removes them as well.
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 30u);
  fx.Stop(true);
  EXPECT_EQ(fx.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, GameTimeMovesThemAndGravityPulls) {
  auto& fx = Add<ParticleSystem>("drop", {0, 5, 0});
  fx.burstCount = 1;
  fx.speedMin = fx.speedMax = 0;
  fx.lifetimeMin = fx.lifetimeMax = 10;
  fx.gravity = {0, -10, 0};
  fx.Play();
  // Scale 0 stops game time while the world keeps stepping. Gravity must not build up speed
  // either, or the fall below would start too fast.
  world.time.scale = 0;
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(fx.particles()[0].position.y, 5);  // paused game, frozen sparks
  world.time.scale = 1;
  // One second of fall at 10 units per second squared is 5 units, from y = 5 to 0; stepping by
  // 1/60 s shifts that by about 0.083.
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  // Stepped integration lands within a frame's worth of the exact 0.5 g t^2 fall.
  EXPECT_NEAR(fx.particles()[0].position.y, 0, 0.2f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheyDrawAsDotsThatShrinkAndFade) {
  auto run = [](uint64_t seed) {
    // Each run gets its own world, so the seed is the only thing that differs between runs.
    World w;
    w.random.Seed(seed);
    auto& fx = w.CreateObject("sparks").AddComponent<ParticleSystem>();
    fx.burstCount = 8;
    fx.spreadDegrees = 40;
    fx.Play();
    for (int i = 0; i < 10; ++i) w.Step(kFrame);
    std::vector<float> xs;
    for (const auto& p : fx.particles()) xs.push_back(p.position.x);
    return xs;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));

  auto& fx = Add<ParticleSystem>("coins", {0, 0, 0});
  fx.burstCount = 1;
  fx.speedMin = fx.speedMax = 0;
  fx.lifetimeMin = fx.lifetimeMax = 1;
  fx.startSizeMin = fx.startSizeMax = 1;
  fx.endSizeScale = 0;
  fx.Play();
  auto dotWidth = [&] {
    DrawList list;
    fx.Draw(list, *camera);
    const DrawQuad& q = std::get<DrawQuad>(list.commands().at(0));
    EXPECT_NE(q.sprite, nullptr);
    return std::pair(q.corners[1].x - q.corners[0].x, q.color.a);
  };
  const auto [w0, a0] = dotWidth();
  EXPECT_NEAR(w0, 1 / camera->UnitsPerPixel(10), 1e-2f);
  // 30 of 60 frames is half the lifetime: size, heading for 0, and alpha have both dropped by
  // half.
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  const auto [w1, a1] = dotWidth();
  EXPECT_NEAR(w1, w0 / 2, 1e-2f);
  EXPECT_NEAR(a1, a0 / 2, 1e-3f);
}

TEST_F(ParticleSystemTest, ConeKeepsEveryDirectionWithinTheSpread) {
  auto& fx = Add<ParticleSystem>("jet", {0, 0, 0});
  fx.burstCount = 200;
  fx.direction = {1, 0, 0};
  fx.spreadDegrees = 15;
  fx.speedMin = fx.speedMax = 2;
  fx.Play();
  for (const auto& p : fx.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
    // The angle is tested by its cosine: within 15 degrees the dot product is at least 0.966.
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)), std::cos(glm::radians(15.f)) - 1e-5f);
  }
}

}  // namespace
}  // namespace engine
