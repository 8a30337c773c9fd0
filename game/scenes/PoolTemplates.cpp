#include "engine/audio/AudioSource.h"
#include "engine/core/LoadError.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/scene_services/AudioObject.h"
#include "game/scene_services/DamageText.h"
#include "game/scene_services/DieSprite.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

GameObject& AudioObjectTemplate(World& world) {
  GameObject& t = world.CreateTemplate("AudioObject");
  t.AddComponent<engine::AudioSource>();
  t.AddComponent<AudioObject>();
  return t;
}

GameObject& MergeBullet(World& world, int variant) {
  GameObject& t = world.CreateTemplate("MergeBullet" + std::to_string(variant));
  auto& sprite = t.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = art::Bullet(variant);
  sprite.overlay = true;
  t.AddComponent<engine::SphereCollider>(0.3f).isTrigger = true;
  t.transform().SetLocalScale(glm::vec3(0.6f));
  return t;
}

// A burst of sparks, played each time the pooled copy is handed out.
GameObject& Burst(World& world, const std::string& name, int count, Color from, Color to, float speed, float size,
                  bool overlay) {
  GameObject& t = world.CreateTemplate(name);
  auto& particles = t.AddComponent<engine::ParticleSystem>();
  particles.burstCount = count;
  particles.playOnEnable = true;
  particles.lifetimeMin = 0.25f;
  particles.lifetimeMax = 0.6f;
  particles.speedMin = speed * 0.5f;
  particles.speedMax = speed;
  particles.startSizeMin = size * 0.6f;
  particles.startSizeMax = size;
  particles.endSizeScale = 0.2f;
  particles.startColor = from;
  particles.endColor = to;
  particles.drag = 2;
  particles.overlay = overlay;
  return t;
}

GameObject& DieSpriteTemplate(World& world) {
  GameObject& t = world.CreateTemplate("DieSprite");
  auto& sprite = t.AddComponent<engine::SpriteRenderer>();
  auto& body = t.AddComponent<engine::Rigidbody>();
  body.angularDrag = 0.5f;
  auto& die = t.AddComponent<DieSprite>();
  die.rb = body;
  die.rbSprite = sprite;
  return t;
}

GameObject& GoldTemplate(World& world) {
  GameObject& t = world.CreateTemplate("Gold");
  auto& sprite = t.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = art::Coin();
  sprite.overlay = true;
  return t;
}

// A number on a small world-space canvas, so it rises among the enemies.
GameObject& DamageTextTemplate(World& world) {
  GameObject& t = world.CreateTemplate("DamageText");
  t.AddComponent<engine::RectTransform>().SetSizeDelta({300, 90});
  t.AddComponent<engine::Canvas>(engine::CanvasMode::World);
  t.transform().SetLocalScale(glm::vec3(0.01f));
  ui::Caption(world, t, "0", 64, Color::Rgb(0xfff1a8));
  t.AddComponent<DamageText>();
  return t;
}

}  // namespace

GameObject& MakePoolTemplate(World& world, const std::string& poolName) {
  if (poolName == "AudioObject") return AudioObjectTemplate(world);
  if (poolName == "MergeBullet1") return MergeBullet(world, 1);
  if (poolName == "MergeBullet2") return MergeBullet(world, 2);
  if (poolName == "MergeBullet3") return MergeBullet(world, 3);
  if (poolName == "MergeEffect")
    return Burst(world, poolName, 24, Color::Rgb(0xfff3a0), Color::Rgb(0xff9d2e).WithAlpha(0), 6, 0.25f, true);
  if (poolName == "EquipEffect")
    return Burst(world, poolName, 20, Color::Rgb(0x9ff7ff), Color::Rgb(0x3b82ff).WithAlpha(0), 5, 0.22f, true);
  if (poolName == "BoomEffect")
    return Burst(world, poolName, 60, Color::Rgb(0xffd36b), Color::Rgb(0xff3b1f).WithAlpha(0), 9, 0.9f, false);
  if (poolName == "MergeBulletEffect")
    return Burst(world, poolName, 10, Color::Rgb(0xc6f4ff), Color::Rgb(0x7aa8ff).WithAlpha(0), 4, 0.3f, false);
  if (poolName == "DieSprite") return DieSpriteTemplate(world);
  if (poolName == "Gold") return GoldTemplate(world);
  if (poolName == "DamageText") return DamageTextTemplate(world);
  if (poolName == "EnemySpawnEffect")
    return Burst(world, poolName, 30, Color::Rgb(0xd49cff), Color::Rgb(0x5a2bff).WithAlpha(0), 4, 0.5f, false);
  if (poolName == "BossEnemySpawnEffect")
    return Burst(world, poolName, 90, Color::Rgb(0xff6b6b), Color::Rgb(0x8a0000).WithAlpha(0), 7, 1.2f, false);
  throw engine::LoadError("no template for the pool '" + poolName + "'");
}

}  // namespace game
