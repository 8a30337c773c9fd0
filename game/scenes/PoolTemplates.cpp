#include "game/scenes/PoolTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LoadError.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/battle/Gold.h"
#include "game/battle/MergeBullet.h"
#include "game/scene_services/AudioObject.h"
#include "game/scene_services/DamageText.h"
#include "game/scene_services/DieSprite.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleArt.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

constexpr float kDamageTextLift = 150;  // canvas units above the canvas's middle: 1.65 world units

GameObject& AudioObjectTemplate(World& world) {
  GameObject& t = world.CreateTemplate("AudioObject");
  t.AddComponent<engine::AudioSource>();
  t.AddComponent<AudioObject>();
  return t;
}

GameObject& MergeBulletTemplate(World& world, int variant) {
  const std::string name = "MergeBullet" + std::to_string(variant);
  GameObject& t = world.CreateTemplate(name);
  // A short comet tail in the bullet's colour, so each bullet's curve shows on its way to the enemy.
  static constexpr uint32_t kTails[] = {0x6fe3ff, 0xff8cf0, 0xffd15c};
  auto& tail = t.AddComponent<engine::ParticleSystem>();
  tail.burstCount = 0;
  tail.rate = 40;
  tail.loop = true;
  tail.playOnEnable = true;
  tail.lifetimeMin = 0.2f;
  tail.lifetimeMax = 0.35f;
  tail.speedMin = 0;
  tail.speedMax = 0.3f;
  tail.startSizeMin = 0.25f;
  tail.startSizeMax = 0.35f;
  tail.endSizeScale = 0.1f;
  tail.startColor = Color::Rgb(kTails[(variant - 1) % 3]).WithAlpha(0.8f);
  tail.endColor = Color::Rgb(kTails[(variant - 1) % 3]).WithAlpha(0);
  tail.overlay = true;
  auto& sprite = t.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = art::Bullet(variant);
  sprite.overlay = true;
  t.AddComponent<engine::SphereCollider>(0.5f).isTrigger = true;
  t.transform().SetLocalScale(glm::vec3(0.8f));
  // The bullets leave the board in front of the camera, far from the field: faster and wider curves than the
  // defaults keep a flight to the spawn line about two seconds long, with its curve visible.
  auto& bullet = t.AddComponent<game::MergeBullet>();
  bullet.returnName = name;
  bullet.speed = 30;
  bullet.curveStrength = 6;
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
  // A pickup starts at twice its size: a 0.64-unit coin at the kill. It flies over the field to the counter, never
  // over the board, so it draws with the field and the stage banners stay on top of it.
  sprite.sprite = battle_art::PickupCoin();
  t.AddComponent<Gold>();
  return t;
}

// A number on a small world-space canvas, so it rises among the enemies.
GameObject& DamageTextTemplate(World& world) {
  GameObject& t = world.CreateTemplate("DamageText");
  t.AddComponent<engine::RectTransform>().SetSizeDelta({300, 90});
  t.AddComponent<engine::Canvas>(engine::CanvasMode::World);
  // Readable from the spawn line; the number shrinks with distance like everything on the field.
  t.transform().SetLocalScale(glm::vec3(0.011f));
  // It starts over the hit enemy's head (the canvas stands at the enemy's middle) and rises clear of it.
  ui::Label(world, "Number", t, {0, -kDamageTextLift, 300, 90}, "0", 64, Color::Rgb(0xfff1a8), engine::HAlign::Center,
            true);
  t.AddComponent<DamageText>().moveSpeed = 1.8f;
  return t;
}

}  // namespace

GameObject& MakePoolTemplate(World& world, const std::string& poolName) {
  if (poolName == "AudioObject") return AudioObjectTemplate(world);
  if (poolName == "MergeBullet1") return MergeBulletTemplate(world, 1);
  if (poolName == "MergeBullet2") return MergeBulletTemplate(world, 2);
  if (poolName == "MergeBullet3") return MergeBulletTemplate(world, 3);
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
