#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Player.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleSceneParts.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
namespace layout = battle_layout;

// Lines across and along the ground, so depth reads at a glance.
void BuildGround(engine::World& world, GameObject& field) {
  GameObject& ground = world.CreateObject("Ground", &field);
  for (int i = 0; i <= 7; ++i) {
    const float z = float(i) * 10;
    GameObject& line = world.CreateObject("Across" + std::to_string(i), &ground);
    auto& l = line.AddComponent<engine::LineRenderer>();
    l.points = {{-layout::kLaneHalfWidth, 0, z}, {layout::kLaneHalfWidth, 0, z}};
    l.startWidth = l.endWidth = 0.06f;
    l.startColor = l.endColor = Color::Rgb(0x3a5a7a).WithAlpha(0.8f);
  }
  for (int i = -2; i <= 2; ++i) {
    const float x = float(i) * layout::kLaneHalfWidth / 2;
    GameObject& line = world.CreateObject("Along" + std::to_string(i + 2), &ground);
    auto& l = line.AddComponent<engine::LineRenderer>();
    l.points = {{x, 0, 0}, {x, 0, layout::kSpawnDepth + 10}};
    l.startWidth = l.endWidth = 0.06f;
    l.startColor = Color::Rgb(0x4a7aa0).WithAlpha(0.9f);
    l.endColor = Color::Rgb(0x4a7aa0).WithAlpha(0.1f);
  }
}

}  // namespace

void BuildBattlefield(BattleSceneParts& parts) {
  engine::World& world = parts.world;
  GameManager& game = parts.game;
  BuildGround(world, parts.field);

  GameObject& turret = world.CreateObject("Player", &parts.field);
  turret.transform().SetPosition(layout::kTurretPosition);
  turret.transform().SetLocalScale(glm::vec3(1.4f));
  turret.AddComponent<engine::SpriteRenderer>().sprite = art::Turret();
  game.player = turret;
  game.playerScript = turret.AddComponent<Player>();

  GameObject& shield = world.CreateObject("BossShield", &turret);
  shield.AddComponent<engine::SpriteRenderer>().sprite = art::Shield();
  shield.transform().SetLocalPosition({0, 0.45f, -0.1f});
  game.bossShield = Hidden(shield);

  GameObject& skill = world.CreateObject("SkillParticle", &parts.field);
  skill.transform().SetPosition(layout::kTurretPosition + glm::vec3(0, 1, 2));
  auto& skillParticles = skill.AddComponent<engine::ParticleSystem>();
  skillParticles.burstCount = 40;
  skillParticles.startColor = Color::Rgb(0xffe08a);
  skillParticles.endColor = Color::Rgb(0xff6a00).WithAlpha(0);
  game.skillPaticle = skillParticles;

  GameObject& speedEffect = world.CreateObject("AttackSpeedEffect", &turret);
  auto& speedParticles = speedEffect.AddComponent<engine::ParticleSystem>();
  speedParticles.rate = 20;
  speedParticles.loop = true;
  speedParticles.playOnEnable = true;
  speedParticles.startColor = Color::Rgb(0x9ff0ff);
  game.attackSpeedEffect = Hidden(speedEffect);
}

}  // namespace game
