#include "game/scenes/BattleScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LoadError.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PressEvents.h"
#include "game/battle/GoldManager.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/save/SaveManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/AudioObject.h"
#include "game/scene_services/CameraShake.h"
#include "game/scene_services/DamageText.h"
#include "game/scene_services/DieSprite.h"
#include "game/scene_services/HapticManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/scene_services/Returntopool.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/PoolTable.h"
#include "game/scenes/SoundTable.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
namespace layout = battle_layout;

// Templates of the pooled objects, made in code and kept out of the scene; the pool table says how many copies.
struct Templates {
  World& world;

  GameObject& AudioObjectTemplate() {
    GameObject& t = world.CreateTemplate("AudioObject");
    t.AddComponent<engine::AudioSource>();
    t.AddComponent<AudioObject>();
    return t;
  }

  GameObject& MergeBullet(int variant) {
    GameObject& t = world.CreateTemplate("MergeBullet" + std::to_string(variant));
    auto& sprite = t.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = art::Bullet(variant);
    sprite.overlay = true;
    t.AddComponent<engine::SphereCollider>(0.3f).isTrigger = true;
    t.transform().SetLocalScale(glm::vec3(0.6f));
    return t;
  }

  // A burst of sparks, played each time the pooled copy is handed out.
  GameObject& Burst(const std::string& name, int count, Color from, Color to, float speed, float size,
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

  GameObject& DieSpriteTemplate() {
    GameObject& t = world.CreateTemplate("DieSprite");
    auto& sprite = t.AddComponent<engine::SpriteRenderer>();
    auto& body = t.AddComponent<engine::Rigidbody>();
    body.angularDrag = 0.5f;
    auto& die = t.AddComponent<DieSprite>();
    die.rb = body;
    die.rbSprite = sprite;
    return t;
  }

  GameObject& GoldTemplate() {
    GameObject& t = world.CreateTemplate("Gold");
    auto& sprite = t.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = art::Coin();
    sprite.overlay = true;
    return t;
  }

  GameObject& DamageTextTemplate() {
    engine::Canvas& canvas = [&]() -> engine::Canvas& {
      GameObject& t = world.CreateTemplate("DamageText");
      auto& rect = t.AddComponent<engine::RectTransform>();
      rect.SetSizeDelta({300, 90});
      return t.AddComponent<engine::Canvas>(engine::CanvasMode::World);
    }();
    GameObject& t = canvas.gameObject();
    t.transform().SetLocalScale(glm::vec3(0.01f));
    engine::Text& label = ui::Caption(world, t, "0", 64, Color::Rgb(0xfff1a8));
    label.raycastTarget = false;
    t.AddComponent<DamageText>();
    return t;
  }

  GameObject& Make(const std::string& poolName) {
    if (poolName == "AudioObject") return AudioObjectTemplate();
    if (poolName == "MergeBullet1") return MergeBullet(1);
    if (poolName == "MergeBullet2") return MergeBullet(2);
    if (poolName == "MergeBullet3") return MergeBullet(3);
    if (poolName == "MergeEffect") return Burst(poolName, 24, Color::Rgb(0xfff3a0), Color::Rgb(0xff9d2e).WithAlpha(0), 6, 0.25f, true);
    if (poolName == "EquipEffect") return Burst(poolName, 20, Color::Rgb(0x9ff7ff), Color::Rgb(0x3b82ff).WithAlpha(0), 5, 0.22f, true);
    if (poolName == "BoomEffect") return Burst(poolName, 60, Color::Rgb(0xffd36b), Color::Rgb(0xff3b1f).WithAlpha(0), 9, 0.9f, false);
    if (poolName == "MergeBulletEffect") return Burst(poolName, 10, Color::Rgb(0xc6f4ff), Color::Rgb(0x7aa8ff).WithAlpha(0), 4, 0.3f, false);
    if (poolName == "DieSprite") return DieSpriteTemplate();
    if (poolName == "Gold") return GoldTemplate();
    if (poolName == "DamageText") return DamageTextTemplate();
    if (poolName == "EnemySpawnEffect") return Burst(poolName, 30, Color::Rgb(0xd49cff), Color::Rgb(0x5a2bff).WithAlpha(0), 4, 0.5f, false);
    if (poolName == "BossEnemySpawnEffect") return Burst(poolName, 90, Color::Rgb(0xff6b6b), Color::Rgb(0x8a0000).WithAlpha(0), 7, 1.2f, false);
    throw engine::LoadError("no template for the pool '" + poolName + "'");
  }
};

void BuildPools(World& world, GameObject& managers, const PoolTable& table) {
  Templates templates{world};
  GameObject& object = world.CreateObject("ObjectPool", &managers);
  auto& pools = object.AddComponent<ObjectPool>();
  for (const PoolEntry& entry : table.pools) {
    GameObject& t = templates.Make(entry.poolName);
    // Authored inactive, so a copy runs its steps only when it is handed out.
    t.SetActive(false);
    if (entry.returnTime) {
      auto& back = t.AddComponent<Returntopool>();
      back.name = entry.poolName;
      back.time = *entry.returnTime;
    }
    pools.poolList.push_back(Pool{entry.poolCount, entry.poolName, t.handle(), {}, {}});
  }
}

// Lines across and along the ground, so depth reads at a glance.
void BuildGround(World& world, GameObject& field) {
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

GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

}  // namespace

void BuildBattleScene(World& world) {
  auto* storage = world.GetSystem<engine::StorageSystem>();
  if (!storage) throw engine::LoadError("the battle scene needs the storage system");
  const auto& dataDir = storage->paths().dataDir;
  const PoolTable pools = PoolTable::Load(dataDir / "pools.json");
  const SoundTable sounds = SoundTable::Load(dataDir / "sounds.json");
  if (auto* render = world.GetSystem<engine::RenderSystem>()) render->clearColor = Color::Rgb(0x0d1b2a);

  // Managers first: their creation steps run before the turret's, which reads the save and the gold.
  GameObject& managers = world.CreateObject("Managers");
  GameObject& audioObject = world.CreateObject("AudioManager");
  auto& audio = audioObject.AddComponent<AudioManager>();
  audio.soundDataList = sounds.sounds;
  world.CreateObject("HapticManager").AddComponent<HapticManager>();
  auto& save = world.CreateObject("SaveManager", &managers).AddComponent<SaveManager>();
  (void)save;
  BuildPools(world, managers, pools);
  auto& gold = world.CreateObject("GoldManager", &managers).AddComponent<GoldManager>();
  auto& game = world.CreateObject("GameManager", &managers).AddComponent<GameManager>();
  GameObject& music = world.CreateObject("BGM", &managers);
  auto& bgm = music.AddComponent<engine::AudioSource>();
  bgm.SetLoop(true);
  game.bgmSource = bgm;
  game.stageBGM = sounds.stageMusic;
  game.BossBGM = sounds.bossMusic;

  // The battle field: a camera behind and above the turret, looking down the depth axis to the spawn line.
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.transform().SetPosition(layout::kCameraPosition);
  cameraObject.transform().SetEulerAngles({layout::kCameraPitch, 0, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = layout::kFieldOfView;
  auto& shake = world.CreateObject("CameraShake", &managers).AddComponent<CameraShake>();
  shake.mainCamera = camera;

  GameObject& field = world.CreateObject("Battlefield");
  BuildGround(world, field);
  GameObject& turret = world.CreateObject("Player", &field);
  turret.transform().SetPosition(layout::kTurretPosition);
  auto& turretSprite = turret.AddComponent<engine::SpriteRenderer>();
  turretSprite.sprite = art::Turret();
  turret.transform().SetLocalScale(glm::vec3(2.2f));
  game.player = turret;
  game.playerScript = turret.AddComponent<Player>();
  GameObject& shieldObject = world.CreateObject("BossShield", &turret);
  shieldObject.AddComponent<engine::SpriteRenderer>().sprite = art::Shield();
  shieldObject.transform().SetLocalPosition({0, 0.45f, -0.1f});
  game.bossShield = Hidden(shieldObject);
  GameObject& skill = world.CreateObject("SkillParticle", &field);
  skill.transform().SetPosition(layout::kTurretPosition + glm::vec3(0, 1, 2));
  auto& skillParticles = skill.AddComponent<engine::ParticleSystem>();
  skillParticles.burstCount = 40;
  skillParticles.startColor = Color::Rgb(0xffe08a);
  skillParticles.endColor = Color::Rgb(0xff6a00).WithAlpha(0);
  game.skillPaticle = skillParticles;

  // The UI: one canvas in front of the camera, so board and battle positions mix.
  engine::Canvas& canvas = engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Camera);
  canvas.camera = camera;
  canvas.planeDistance = layout::kCanvasDistance;
  game.canvas = canvas;
  GameObject& root = canvas.gameObject();

  // The board fills the lower part of the screen.
  engine::Image& board = ui::Panel(world, "Board", root, layout::kBoard, Color::Rgb(0x16233a), art::Tile());
  GameObject& boardObject = board.gameObject();
  ui::Panel(world, "SlotBar", boardObject, layout::kSlotBar, Color::Rgb(0x22324f), art::Tile());
  GameObject& fieldGo = ui::Rect(world, "MergeFieldRoot", boardObject, layout::kMergeField).gameObject();
  game.mergeFieldGo = fieldGo;
  engine::Image& mergeField = ui::Panel(world, "MergeField", fieldGo, {0, 0, layout::kMergeField.z, layout::kMergeField.w},
                                        Color::Rgb(0x2a5db0).WithAlpha(0.55f), art::Tile());
  game.mergeField = mergeField;
  engine::Image& bossField = ui::Panel(world, "BossMergeField", boardObject, layout::kMergeField,
                                       Color::Rgb(0x7a1f2b).WithAlpha(0.7f), art::Tile());
  game.bossMergeField = Hidden(bossField.gameObject());
  GameObject& plus = ui::Panel(world, "PlusPanel", root, layout::kPlusPanel, Color::Rgb(0x2ecc71).WithAlpha(0.25f))
                         .gameObject();
  engine::Image& plusImage = ui::Panel(world, "PlusImage", plus, {layout::kPlusPanel.z / 2 - 60, 40, 120, 120},
                                       Color::Rgb(0x2ecc71), art::Tile());
  ui::Caption(world, plusImage.gameObject(), "+", 96);
  game.plusPanel = Hidden(plus);
  game.plusImage = plusImage.gameObject();

  engine::Button& spawn = ui::Button(world, "SpawnButton", boardObject, layout::kSpawnButton,
                                     Color::Rgb(0xf4b400), art::Tile());
  ui::Caption(world, spawn.gameObject(), "소환", 56, Color::Rgb(0x3a2600));
  game.reloadBtnPressEvents = spawn.gameObject().AddComponent<engine::PressEvents>();
  engine::Image& blocked = ui::Panel(world, "ReloadFalseUI", boardObject, layout::kSpawnButton,
                                     Color::Rgb(0x3a3a3a).WithAlpha(0.85f), art::Tile());
  ui::Caption(world, blocked.gameObject(), "소환 불가", 44, Color::Rgb(0xff8080));
  game.reloadFalseUI = Hidden(blocked.gameObject());

  // HUD over the battle field.
  GameObject& hud = ui::Fill(world, "HUD", root).gameObject();
  engine::Image& goldBox = ui::Panel(world, "GoldCounter", hud, layout::kGoldCounter, Color::Rgb(0x0b1320).WithAlpha(0.7f), art::Tile());
  engine::Image& coin = ui::Panel(world, "GoldIcon", goldBox.gameObject(), {10, 10, 60, 60}, Color::White(), art::Coin());
  gold.goldText = ui::Label(world, "GoldText", goldBox.gameObject(), {80, 0, 180, 80}, "0", 44,
                            Color::Rgb(0xffe27a), engine::HAlign::Left, true);
  game.goldUIPos = coin.gameObject();
  engine::Button& speed = ui::Button(world, "SpeedButton", hud, layout::kSpeedButton, Color::Rgb(0x0b1320).WithAlpha(0.7f), art::Tile());
  game.speedText = ui::Caption(world, speed.gameObject(), "x1", 44);
  game.distanceText = ui::Label(world, "DistanceText", hud, layout::kDistanceText, "", 34, Color::Rgb(0xcfe3ff));
  game.bossSkillCountText = ui::Label(world, "BossSkillCountText", hud, layout::kBossSkillCount, "", 72, Color::Rgb(0xff5a5a), engine::HAlign::Center, true);
  Hidden(game.bossSkillCountText->gameObject());
  engine::Slider& fever = ui::Bar(world, "FeverSlider", hud, layout::kFeverBar, Color::Rgb(0x1b2536), Color::Rgb(0xff7a1a));
  game.feverSlider = fever;
  game.maxFeverValue = 100;
  game.feverTime = 10;
  engine::Slider& attackSpeed = ui::Bar(world, "AttackSpeedSlider", hud, layout::kAttackSpeedBar, Color::Rgb(0x1b2536), Color::Rgb(0x3ddcff));
  game.attackSpeedSlider = attackSpeed;
  Hidden(attackSpeed.gameObject());

  // Full-screen overlays and the upgrade panel.
  auto overlay = [&](const char* name, Color color) -> GameObject& {
    engine::RectTransform& rect = ui::Fill(world, name, root);
    rect.gameObject().AddComponent<engine::Image>(nullptr, color).raycastTarget = false;
    return Hidden(rect.gameObject());
  };
  game.HitVolume = overlay("HitVolume", Color::Rgb(0xff0000).WithAlpha(0.25f));
  game.healVolume = overlay("HealVolume", Color::Rgb(0x2eff7a).WithAlpha(0.2f));
  game.attackSpeedVolume = overlay("AttackSpeedVolume", Color::Rgb(0x3ddcff).WithAlpha(0.15f));
  GameObject& speedEffect = world.CreateObject("AttackSpeedEffect", &turret);
  auto& speedParticles = speedEffect.AddComponent<engine::ParticleSystem>();
  speedParticles.rate = 20;
  speedParticles.loop = true;
  speedParticles.playOnEnable = true;
  speedParticles.startColor = Color::Rgb(0x9ff0ff);
  game.attackSpeedEffect = Hidden(speedEffect);
  engine::Image& upgrade = ui::Panel(world, "UpgradePanel", hud, layout::kUpgradePanel, Color::Rgb(0x0b1320).WithAlpha(0.8f), art::Tile());
  game.upgradeUIPanel = Hidden(upgrade.gameObject());
  game.upgradePanelIcon = ui::Panel(world, "Icon", upgrade.gameObject(), {16, 16, 88, 88}, Color::White(), art::Sword());
  game.abilityText = ui::Label(world, "AbilityText", upgrade.gameObject(), {116, 8, 260, 60}, "", 44, Color::White(), engine::HAlign::Left, true);
  game.upgradeText = ui::Label(world, "UpgradeText", upgrade.gameObject(), {116, 64, 260, 48}, "", 34, Color::Rgb(0x7dff9a), engine::HAlign::Left);
  game.swordSprite = art::Sword();
  game.heartSprite = art::Heart();

  // Settings and help panels.
  engine::Image& settings = ui::Panel(world, "SettingsPanel", root, layout::kSettingsPanel, Color::Rgb(0x0b1320).WithAlpha(0.92f), art::Tile());
  ui::Label(world, "MusicLabel", settings.gameObject(), {40, 40, 300, 60}, "배경음", 40, Color::White(), engine::HAlign::Left);
  game.bgmVolumeSlider = ui::Bar(world, "BGMVolumeSlider", settings.gameObject(), {340, 50, 380, 40}, Color::Rgb(0x1b2536), Color::Rgb(0x5ad1ff), true);
  ui::Label(world, "EffectLabel", settings.gameObject(), {40, 130, 300, 60}, "효과음", 40, Color::White(), engine::HAlign::Left);
  audio.volumeSlider = ui::Bar(world, "EffectVolumeSlider", settings.gameObject(), {340, 140, 380, 40}, Color::Rgb(0x1b2536), Color::Rgb(0x5ad1ff), true);
  ui::Label(world, "HapticLabel", settings.gameObject(), {40, 220, 300, 60}, "진동", 40, Color::White(), engine::HAlign::Left);
  game.hapticToggle = ui::Switch(world, "HapticToggle", settings.gameObject(), {340, 225, 120, 50}, Color::Rgb(0x7f7f7f), Color::Rgb(0x2ecc71));
  Hidden(settings.gameObject());
  auto helpPanel = [&](const char* name, const char* text) -> GameObject& {
    engine::Image& panel = ui::Panel(world, name, root, layout::kHelpPanel, Color::Rgb(0x0b1320).WithAlpha(0.95f), art::Tile());
    ui::Label(world, "Text", panel.gameObject(), {40, 40, layout::kHelpPanel.z - 80, layout::kHelpPanel.w - 200}, text, 40).wrap = true;
    ui::Button(world, "CloseButton", panel.gameObject(), {layout::kHelpPanel.z / 2 - 120, layout::kHelpPanel.w - 140, 240, 100}, Color::Rgb(0x2e86ff), art::Tile());
    return Hidden(panel.gameObject());
  };
  game.retryGuidePanel = helpPanel("RetryGuidePanel", "라운드에서 지면 이전 라운드를 다시 합니다. 다시 도전 버튼으로 다음 라운드에 도전하세요.");
  game.bossGuidePanel = helpPanel("BossGuidePanel", "보스가 스킬을 쓰면 머지 필드가 바뀝니다. 보스 방패 아이템으로 레이저를 막으세요!");
  game.tipGuidePanel = helpPanel("TipGuidePanel", "같은 아이템을 합치면 더 강해집니다. 장비 슬롯에 장착해 포탑을 강화하세요.");

  // The boss merge field's shield items go where these markers are.
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform& marker = ui::Centered(world, "ShieldItemPos" + std::to_string(i + 1), bossField.gameObject(),
                                                 layout::kShieldItemPositions[i], {10, 10});
    game.bossShieldItemPos.push_back(marker.gameObject().handle());
  }
  GameObject& shieldItem = world.CreateTemplate("BossShieldItem");
  shieldItem.AddComponent<engine::RectTransform>().SetSizeDelta({layout::kItemSize, layout::kItemSize});
  shieldItem.AddComponent<engine::Image>(art::Shield(), Color::White());
  game.bossShieldItemTemplate = shieldItem.handle();
}

}  // namespace game
