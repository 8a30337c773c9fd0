/*
 * Builds the world-space part of the battle: ground markings, the turret with its gun and laser,
 * one template per enemy record, and the factory and spawner that use them. No enemy is placed
 * here; the templates wait in EnemyFactory, which StageManager is given a handle to. Finished
 * parts are passed on through fields of GameManager, Player, Enemy and Boss1. Depth runs along z
 * away from the camera, so in local offsets a positive z lies behind a picture and a negative one
 * in front. The turret's figures and the gold popup's anchor go into the HUD instead of the field.
 */
#include "game/scenes/BattlefieldBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/LoadError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/Canvas.h"
#include "game/battle/Bat.h"
#include "game/battle/Boss1.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/EnemySpawner.h"
#include "game/battle/EnemyTable.h"
#include "game/battle/GoldPopup.h"
#include "game/battle/GunBarrel.h"
#include "game/battle/Player.h"
#include "game/game_flow/StageManager.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleArt.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
namespace layout = battle_layout;

// Shared by the frame of the enemy bars and the track of the turret's HP bar; each use sets its
// own alpha.
const Color kInk = Color::Rgb(0x0b1320);

// The start colour belongs to the first point and the end colour to the last, so the order of the
// points decides which way a line fades.
engine::LineRenderer& GroundLine(World& world, std::string name, GameObject& parent, std::vector<glm::vec3> points,
                                 float width, Color from, Color to) {
  auto& line = world.CreateObject(std::move(name), &parent).AddComponent<engine::LineRenderer>();
  line.points = std::move(points);
  line.startWidth = line.endWidth = width;
  line.startColor = from;
  line.endColor = to;
  return line;
}

// Lines across and along the ground, so depth reads at a glance; the turret's reach and the line where enemies
// straight ahead stop are marked on it.
void BuildGround(World& world, GameObject& field) {
  GameObject& ground = world.CreateObject("Ground", &field);
  // Gives lines at z = 10, 20 and so on to 70, one step past the spawn line at 60.
  for (int i = 1; i <= 7; ++i) {
    const float z = float(i) * 10;
    const Color c = Color::Rgb(0x3a5a7a).WithAlpha(0.75f);
    GroundLine(world, "Across" + std::to_string(i), ground, {{-layout::kLaneHalfWidth, 0, z}, {layout::kLaneHalfWidth, 0, z}},
               0.06f, c, c);
  }
  for (int i = -2; i <= 2; ++i) {
    // Five lines at x = -6, -3, 0, 3 and 6. They run 10 units past the spawn line and fade from
    // 0.9 to 0.1 alpha with distance.
    const float x = float(i) * layout::kLaneHalfWidth / 2;
    GroundLine(world, "Along" + std::to_string(i + 2), ground, {{x, 0, 0}, {x, 0, layout::kSpawnDepth + 10}}, 0.06f,
               Color::Rgb(0x4a7aa0).WithAlpha(0.9f), Color::Rgb(0x4a7aa0).WithAlpha(0.1f));
  }
  // An arc at the search range around the turret, and the stop line, both on the ground.
  std::vector<glm::vec3> arc;
  // Chosen so the arc ends exactly at the lane's edges: asin(6 / 30) is about 11.5 degrees, and 30
  // * sin of that is 6 again. The lane's half width must not exceed the search range, or asin has
  // no result and every point becomes NaN.
  const float halfAngle = std::asin(layout::kLaneHalfWidth / layout::kSearchRange);
  for (int i = 0; i <= 16; ++i) {
    const float a = -halfAngle + 2 * halfAngle * float(i) / 16;
    // Seventeen points make sixteen segments. The middle one, i = 8, has angle 0 and lies at z =
    // 30; the end points lie at about z = 29.4. Only the turret's z is added, so the arc assumes
    // the turret stands at x = 0.
    arc.push_back({layout::kSearchRange * std::sin(a), 0, layout::kTurretPosition.z + layout::kSearchRange * std::cos(a)});
  }
  const Color reach = Color::Rgb(0xff4fd8).WithAlpha(0.55f);
  GroundLine(world, "SearchRange", ground, std::move(arc), 0.12f, reach, reach);
  const Color stop = Color::Rgb(0xff5a5a).WithAlpha(0.5f);
  const float stopZ = layout::kTurretPosition.z + layout::kStopDistance;
  GroundLine(world, "StopLine", ground, {{-layout::kLaneHalfWidth, 0, stopZ}, {layout::kLaneHalfWidth, 0, stopZ}}, 0.1f,
             stop, stop);
  const Color spawn = Color::Rgb(0xb07aff).WithAlpha(0.7f);
  GroundLine(world, "SpawnLine", ground,
             {{-layout::kLaneHalfWidth, 0, layout::kSpawnDepth}, {layout::kLaneHalfWidth, 0, layout::kSpawnDepth}}, 0.14f,
             spawn, spawn);
}

// One bar of an enemy's pair: a fill over the slider's own rect, behind it an optional track.
engine::Slider& HpBar(World& world, std::string name, GameObject& canvas, glm::vec2 size, Color track, Color fill) {
  // Both bars of a pair start at (0, 0) with the same size, so they lie exactly on top of each
  // other.
  return ui::Bar(world, std::move(name), canvas, {0, 0, size.x, size.y}, track, fill);
}

// The boss's skill on the field: a red glow behind it while it charges, sparks at its eye and a beam to the turret
// at every tick of the barrage, and a white burst where the shield breaks.
void BossSkillEffects(World& world, GameObject& t, Boss1& boss, float size, float middle) {
  // The glow object is the parent of the charge particles, so switching this one object on or off
  // handles both. With playOnEnable the particles begin again each time it is shown.
  GameObject& aura = world.CreateTemplate("SkillEffect", &t);
  auto& glow = aura.AddComponent<engine::SpriteRenderer>();
  // The glow is half again as large as the boss and sits 0.3 behind it, so it shows as a rim
  // around the picture.
  glow.sprite = battle_art::BossAura(size * 1.5f);
  aura.transform().SetLocalPosition({0, middle, 0.3f});
  auto& charge = world.CreateTemplate("Charge", &aura).AddComponent<engine::ParticleSystem>();
  charge.rate = 30;
  charge.loop = true;
  charge.playOnEnable = true;
  charge.spawnRadius = size * 0.5f;
  charge.startColor = Color::Rgb(0xff6a5a);
  charge.endColor = Color::Rgb(0xffd0a0).WithAlpha(0);
  charge.startSizeMin = 0.15f;
  charge.startSizeMax = 0.3f;
  boss.skillEffect = Hidden(aura);

  GameObject& sparksObject = world.CreateTemplate("SkillEffect2", &t);
  // In front of the picture by as much as the glow is behind it, so the boss does not cover the
  // sparks.
  sparksObject.transform().SetLocalPosition({0, middle, -0.3f});
  auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
  sparks.burstCount = 60;
  sparks.speedMin = 3;
  sparks.speedMax = 7;
  sparks.startSizeMin = 0.2f;
  sparks.startSizeMax = 0.4f;
  sparks.startColor = Color::Rgb(0xff3b5a);
  sparks.endColor = Color::Rgb(0xffe08a).WithAlpha(0);
  boss.skillEffect2 = sparks;

  GameObject& beamObject = world.CreateTemplate("LaserBeam", &t);
  auto& beam = beamObject.AddComponent<engine::LineRenderer>();
  beam.startWidth = 0.6f;
  beam.endWidth = 0.35f;
  // Keeps the beam visible far away: at the spawn line a world unit is about 18 px on a 540 px
  // wide screen, so a width of 0.35 would shrink to some 6 px there.
  beam.minPixelWidth = 8;
  beam.startColor = Color::Rgb(0xff2b3c);
  beam.endColor = Color::Rgb(0xffd0e0);
  // The beam gets no points here, only its look; it stays hidden until the boss uses it.
  boss.laserBeam = beam;
  Hidden(beamObject);

  GameObject& breakObject = world.CreateTemplate("ShieldSkillEffect", &t);
  auto& burst = breakObject.AddComponent<engine::ParticleSystem>();
  burst.burstCount = 50;
  burst.speedMin = 2;
  burst.speedMax = 5;
  burst.startSizeMin = 0.15f;
  burst.startSizeMax = 0.3f;
  burst.startColor = Color::Rgb(0xbfe8ff);
  burst.endColor = Color::White().WithAlpha(0);
  boss.shieldSkillEffect = burst;
}

// An enemy template: picture, collider for the merge bullets, shadow, the two HP bars on a world canvas and the
// bomb mark.
GameObject& EnemyTemplate(World& world, const EnemyRecord& record) {
  // Two fields of the record steer this function. The type decides placement, bar height and bar
  // colour, while the class decides which component is added. A boss record needs Boss1 in both to
  // get the boss's layout together with its skill effects.
  const bool boss = record.enemyType == EnemyType::Boss1;
  GameObject& t = world.CreateTemplate(std::string(ToString(record.enemyType)));
  auto& picture = t.AddComponent<engine::SpriteRenderer>();
  picture.sprite = battle_art::Enemy(record.look, Color::Rgb(record.color), record.size);
  // The boss stands on its position and is aimed at 2.5 units up; the others are centred on theirs.
  const float middle = boss ? Enemy::kBossEffectHeight : 0;
  // Everything attached below is placed from these edges. A boss of size 5 reaches from 0 to 5, as
  // its middle is at 2.5; an ordinary enemy of size 2 reaches from -1 to 1.
  const float bottom = middle - record.size / 2;
  const float top = middle + record.size / 2;
  // A class other than Bat or Boss1 becomes a plain Enemy. The result is held as the base type,
  // which is why the boss part at the end has to cast back.
  Enemy& enemy = record.enemyClass == EnemyClass::Bat     ? t.AddComponent<Bat>()
                 : record.enemyClass == EnemyClass::Boss1 ? t.AddComponent<Boss1>()
                                                          : t.AddComponent<Enemy>();
  enemy.enemyType = record.enemyType;
  // Maximum and current HP are set together, so a copy starts at full health.
  enemy.maxHp = record.maxHp;
  enemy.currentHp = record.maxHp;
  enemy.attackPower = record.attackPower;
  enemy.attackCoolTime = record.attackCoolTime;
  if (boss) enemy.spriteRen = picture;
  // Four fifths of the picture's size, so the sprite's outer edge does not count as a hit. The
  // depth of 1.2 gives the flat picture some thickness to overlap with, and as a trigger it
  // reports contact without pushing anything.
  t.AddComponent<engine::BoxCollider>(glm::vec3(record.size * 0.8f, record.size * 0.8f, 1.2f), glm::vec3(0, middle, 0))
      .isTrigger = true;

  GameObject& shadow = world.CreateTemplate("Shadow", &t);
  shadow.AddComponent<engine::SpriteRenderer>().sprite = battle_art::Shadow(record.size * 0.8f);
  shadow.transform().SetLocalPosition({0, bottom - 0.1f, 0.05f});

  // Width grows with the enemy inside fixed limits: size 2 gives 2 * 50 + 60 = 160 canvas units,
  // or 1.6 world units after scaling, while size 6 would give 360 and is held at 320. Sizes under
  // 0.8 are raised to 100. The boss's bar is 24 high instead of 16.
  const glm::vec2 barSize{std::clamp(record.size * layout::kHpBarWidthPerUnit + 60, layout::kHpBarMinWidth,
                                     layout::kHpBarMaxWidth),
                          layout::kHpBarHeight * (boss ? 1.5f : 1)};
  GameObject& bars = world.CreateTemplate("HpBars", &t);
  bars.AddComponent<engine::RectTransform>().SetSizeDelta(barSize);
  bars.AddComponent<engine::Canvas>(engine::CanvasMode::World);
  bars.transform().SetLocalScale(glm::vec3(layout::kHpBarCanvasScale));
  // Just above the head and a little nearer the camera, so the bars draw over the picture.
  bars.transform().SetLocalPosition({0, top + 0.3f, -0.15f});
  // Added first so it lies behind both bars, showing as a border of 4 canvas units.
  ui::Panel(world, "Frame", bars, {-4, -4, barSize.x + 8, barSize.y + 8}, kInk.WithAlpha(0.9f));
  // The order of the pair matters. The delay bar has the opaque track and lies below; the HP bar
  // above it has a clear track, so wherever the delay bar's fill is longer it shows through as a
  // pale strip.
  enemy.hpDelaySlider = HpBar(world, "HpDelaySlider", bars, barSize, Color::Rgb(0x3a1820), Color::Rgb(0xffe08a));
  enemy.hpSlider = HpBar(world, "HpSlider", bars, barSize, Color::Clear(), Color::Rgb(boss ? 0xff2d55 : 0xff4040));

  GameObject& mark = world.CreateTemplate("AiminIndicator", &t);
  mark.AddComponent<engine::SpriteRenderer>().sprite = battle_art::BombMark();
  mark.transform().SetLocalPosition({0, middle, -0.2f});
  // Scales with the enemy but never below one half: size 3 gives 1.5, size 0.6 gives 0.5.
  mark.transform().SetLocalScale(glm::vec3(std::max(record.size, 1.f) / 2));
  enemy.aiminIndicator = Hidden(mark);
  // Succeeds only when the component added above is a Boss1. Inside this branch the name boss
  // means that component, not the flag.
  if (auto* boss = dynamic_cast<Boss1*>(&enemy)) BossSkillEffects(world, t, *boss, record.size, middle);
  return t;
}

// Loads the enemy table, puts the registry in place before the first Enemy component is made, and
// fills the factory with one template per record, in table order.
void BuildEnemies(BattleSceneParts& parts) {
  World& world = parts.world;
  auto* storage = world.GetSystem<engine::StorageSystem>();
  if (!storage) throw engine::LoadError("the battle field needs the storage system");
  const EnemyTable table = EnemyTable::Load(storage->paths().dataDir / "enemies.json");
  EnemyRegistry::Install(world);

  auto& factory = world.CreateObject("EnemyFactory", &parts.field).AddComponent<EnemyFactory>();
  for (const EnemyRecord& record : table.records)
    factory.enemyTemplates.push_back({record.enemyType, EnemyTemplate(world, record).handle()});
  // The stage manager is made before the field; it reaches the enemies through this factory.
  if (auto* stage = world.FindObjectOfType<StageManager>(true)) stage->factory = factory;

  GameObject& spawner = world.CreateObject("EnemySpawner", &parts.field);
  // Taking the height from the turret keeps enemies level with the gun if the turret is ever
  // raised or lowered.
  spawner.transform().SetPosition({0, layout::kTurretPosition.y, layout::kSpawnDepth});
  spawner.AddComponent<EnemySpawner>();
}

void BuildPlayerHud(BattleSceneParts& parts, Player& player) {
  World& world = parts.world;
  GameObject& hud = parts.hud;
  ui::Panel(world, "PlayerHpIcon", hud, layout::kPlayerHpIcon, Color::White(), art::Heart()).preserveAspect = true;
  engine::Slider& hp = ui::Bar(world, "PlayerHpSlider", hud, layout::kPlayerHpBar, kInk.WithAlpha(0.85f),
                               Color::Rgb(0x38d26b));
  player.hpSlider = hp;
  GameObject& bar = hp.gameObject();
  const glm::vec4 box = layout::kPlayerHpBar;
  // Splits the 488-wide bar around its middle at 244: the current HP ends at 230, the slash takes
  // 230 to 258, and the maximum starts at 258. With the figures aligned right and left, they stay
  // against the slash whatever their number of digits.
  const float half = box.z / 2;
  player.currentHpText = ui::Label(world, "CurrentHpText", bar, {0, 0, half - 14, box.w}, "0", 34, Color::White(),
                                   engine::HAlign::Right, true);
  ui::Label(world, "HpSlash", bar, {half - 14, 0, 28, box.w}, "/", 34, Color::White().WithAlpha(0.8f));
  player.maxHpText = ui::Label(world, "MaxHpText", bar, {half + 14, 0, half - 14, box.w}, "0", 34,
                               Color::White().WithAlpha(0.85f), engine::HAlign::Left, true);
  ui::Panel(world, "AttackPowerIcon", hud, layout::kAttackPowerIcon, Color::White(), art::Sword()).preserveAspect = true;
  player.attackPowerText = ui::Label(world, "AttackPowerText", hud, layout::kAttackPowerText, "0", 38,
                                     Color::Rgb(0xffe27a), engine::HAlign::Left, true);
  // Only the icon is made here. The distance figure beside it is built with the rest of the HUD
  // and belongs to GameManager.
  ui::Panel(world, "DistanceIcon", hud, layout::kDistanceIcon, Color::White(), battle_art::AimMarker())
      .preserveAspect = true;
}

void BuildTurret(BattleSceneParts& parts) {
  World& world = parts.world;
  GameManager& game = parts.game;
  GameObject& turret = world.CreateObject("Player", &parts.field);
  turret.transform().SetPosition(layout::kTurretPosition);
  // This scale also applies to each child of the turret, so their local offsets are multiplied by
  // 1.4.
  turret.transform().SetLocalScale(glm::vec3(layout::kTurretScale));
  turret.AddComponent<engine::SpriteRenderer>().sprite = battle_art::Turret();
  Player& player = turret.AddComponent<Player>();
  player.idleSprite = battle_art::Turret();
  player.hitSprite = battle_art::TurretHit();
  game.player = turret;
  game.playerScript = player;

  // The barrel is drawn as a line so its turn toward the target shows; the laser leaves from its muzzle.
  GameObject& gun = world.CreateObject("Gun", &turret);
  auto& barrel = gun.AddComponent<engine::LineRenderer>();
  barrel.startWidth = 0.34f;
  barrel.endWidth = 0.24f;
  barrel.minPixelWidth = 6;
  barrel.startColor = Color::Rgb(0x3a4658);
  barrel.endColor = Color::Rgb(0x1c232e);
  auto& gunBarrel = gun.AddComponent<GunBarrel>();
  gunBarrel.length = layout::kGunLength;
  gunBarrel.barrel = barrel;
  player.gun = gun;
  GameObject& muzzle = world.CreateObject("Muzzle", &gun);
  // Divided by the turret's scale to cancel it: 1.4 / 1.4 = 1 local unit, which is 1.4 world units
  // again, the barrel's length. Without the division the muzzle would float at 1.96, ahead of the
  // barrel's tip. As a child of the gun it follows the gun's turn.
  muzzle.transform().SetLocalPosition({0, 0, layout::kGunLength / layout::kTurretScale});
  auto& laser = muzzle.AddComponent<engine::LineRenderer>();
  laser.minPixelWidth = 5;
  player.lineRenderer = laser;

  // Made without a parent, so the marker takes on neither the turret's scale nor its position.
  GameObject& marker = world.CreateTemplate("AimIndicator");
  auto& ring = marker.AddComponent<engine::SpriteRenderer>();
  ring.sprite = battle_art::AimMarker();
  ring.sortingOrder = 5;
  player.aimIndicatorTemplate = marker;

  GameObject& shield = world.CreateObject("BossShield", &turret);
  shield.AddComponent<engine::SpriteRenderer>().sprite = art::Shield();
  shield.transform().SetLocalPosition({0, 0, -0.1f});
  game.bossShield = Hidden(shield);

  GameObject& speedEffect = world.CreateObject("AttackSpeedEffect", &turret);
  auto& speedParticles = speedEffect.AddComponent<engine::ParticleSystem>();
  speedParticles.rate = 20;
  speedParticles.loop = true;
  speedParticles.playOnEnable = true;
  speedParticles.startColor = Color::Rgb(0x9ff0ff);
  game.attackSpeedEffect = Hidden(speedEffect);

  BuildPlayerHud(parts, player);
}

}  // namespace

// Needs the StageManager to exist already, because building the enemies looks it up to hand it the
// factory. The skill burst is added last.
void BuildBattlefield(BattleSceneParts& parts) {
  World& world = parts.world;
  GameManager& game = parts.game;
  BuildGround(world, parts.field);
  BuildTurret(parts);
  BuildEnemies(parts);

  GameObject& skill = world.CreateObject("SkillParticle", &parts.field);
  // One unit above the gun and two toward the enemies, at (0, 2.5, 2), so the burst appears in
  // front of the turret from the camera's side of the field.
  skill.transform().SetPosition(layout::kTurretPosition + glm::vec3(0, 1, 2));
  auto& skillParticles = skill.AddComponent<engine::ParticleSystem>();
  skillParticles.burstCount = 40;
  skillParticles.startColor = Color::Rgb(0xffe08a);
  skillParticles.endColor = Color::Rgb(0xff6a00).WithAlpha(0);
  game.skillPaticle = skillParticles;
}

// Makes two separate things: an empty rect in the HUD that marks where popups go, and the popup
// template, which has no place of its own.
void BuildGoldPopup(BattleSceneParts& parts, GoldManager& gold) {
  World& world = parts.world;
  gold.uiPos = ui::Rect(world, "GoldPopupPos", parts.hud, layout::kGoldPopup).gameObject();
  GameObject& popup = world.CreateTemplate("GoldPopup");
  auto& rect = popup.AddComponent<engine::RectTransform>();
  // Same size as the anchor rect, 215 x 56, so the caption is laid out in the space reserved for
  // it.
  rect.SetSizeDelta({layout::kGoldPopup.z, layout::kGoldPopup.w});
  ui::Caption(world, popup, "Gold +0", 40, Color::Rgb(0xffd84a), true);
  // A short drift, less than the gap between rows, so a popup never rises into the one above it.
  popup.AddComponent<GoldPopup>().rise = 24;
  gold.goldUI = popup;
}

// Gives callers outside this file the same template the scene uses. It neither installs the
// registry nor adds the template to a factory; that remains with BuildEnemies.
GameObject& BuildEnemyTemplate(World& world, const EnemyRecord& record) { return EnemyTemplate(world, record); }

}  // namespace game
