/*
 * Assembles the whole battle scene in one pass: it reads the authored tables, creates the manager
 * objects, then the camera and the canvas, and hands references to them to a row of builders. The
 * builders talk to the game code by writing what they make into public fields of GameManager,
 * GoldManager and AudioManager, so a widget is only wired up once its field is set. Order carries
 * meaning twice: managers exist before the field that looks them up, and on the canvas a later
 * child is drawn over an earlier one. Widgets shown only at times are built complete and then
 * switched off with Hidden.
 */
#include "game/scenes/BattleScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LoadError.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/Canvas.h"
#include "game/battle/Coin.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/FeverTable.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageAssets.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/NoticeFlash.h"
#include "game/save/SaveManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/CameraShake.h"
#include "game/scene_services/HapticManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/scene_services/PoolTable.h"
#include "game/scene_services/ResponsiveImage.h"
#include "game/scene_services/Returntopool.h"
#include "game/scene_services/SoundTable.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/BattlefieldBuilder.h"
#include "game/scenes/BoardBuilder.h"
#include "game/scenes/FadeBuilder.h"
#include "game/scenes/GuideBuilder.h"
#include "game/scenes/HelpPanelBuilder.h"
#include "game/scenes/PoolTemplates.h"
#include "game/scenes/SdkBuilder.h"
#include "game/scenes/StageHudBuilder.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/GuideTable.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
namespace layout = battle_layout;

// The count takes about 1.5 s at most, so 2.2 s leaves roughly 0.7 s to read the final figure.
constexpr float kUpgradePanelSeconds = 2.2f;

// Turns each table entry into one template plus one Pool record that refers to it by handle. The
// entry's name does double duty: it selects the template to make and is the name the pool is
// stored under. Entries are not checked for duplicates here, so a name listed twice gives two
// templates and two records.
void BuildPools(World& world, GameObject& managers, const PoolTable& table) {
  GameObject& object = world.CreateObject("ObjectPool", &managers);
  auto& pools = object.AddComponent<ObjectPool>();
  for (const PoolEntry& entry : table.pools) {
    GameObject& t = MakePoolTemplate(world, entry.poolName);
    // Authored inactive, so a copy runs its steps only when it is handed out.
    t.SetActive(false);
    // The test is for presence, not value: an entry with a return time of 0 still gets the
    // component. An entry without one gets no timer here.
    if (entry.returnTime) {
      auto& back = t.AddComponent<Returntopool>();
      back.name = entry.poolName;
      back.time = *entry.returnTime;
    }
    pools.poolList.push_back(Pool{entry.poolCount, entry.poolName, t.handle(), {}, {}});
  }
}

// Builds the figures over the battle field and stores them in GameManager and GoldManager. The
// gold popup is made from here as well, because its anchor sits in the HUD.
void BuildHud(BattleSceneParts& parts, GoldManager& gold, const FeverTable& fever) {
  World& world = parts.world;
  GameManager& game = parts.game;
  GameObject& hud = parts.hud;
  engine::Image& goldBox = ui::Panel(world, "GoldCounter", hud, layout::kGoldCounter,
                                     Color::Rgb(0x0b1320).WithAlpha(0.7f), art::Tile());
  // Boxes of children count from the parent's corner, not the screen's. In the 280 x 80 counter
  // the 60-unit icon has a margin of 10 above and below, and the text from x = 80 ends at 260, 20
  // short of the right edge.
  engine::Image& coin = ui::Panel(world, "GoldIcon", goldBox.gameObject(), {10, 10, 60, 60}, Color::White(), art::Coin());
  gold.goldText = ui::Label(world, "GoldText", goldBox.gameObject(), {80, 0, 180, 80}, "0", 44,
                            Color::Rgb(0xffe27a), engine::HAlign::Left, true);
  game.goldUIPos = coin.gameObject();
  coin.gameObject().AddComponent<Coin>();
  BuildGoldPopup(parts, gold);
  engine::Button& speed = ui::Button(world, "SpeedButton", hud, layout::kSpeedButton,
                                     Color::Rgb(0x0b1320).WithAlpha(0.7f), art::Tile());
  game.speedText = ui::Caption(world, speed.gameObject(), "1x", 44);
  speed.onClick.Bind(engine::Handle<GameManager>(&game), &GameManager::GameSpeedUp);
  game.distanceText = ui::Label(world, "DistanceText", hud, layout::kDistanceText, "", 34, Color::Rgb(0xcfe3ff));
  game.bossSkillCountText = ui::Label(world, "BossSkillCountText", hud, layout::kBossSkillCount, "", 88,
                                      Color::Rgb(0xfff4d6), engine::HAlign::Center, true);
  Hidden(game.bossSkillCountText->gameObject());
  game.feverSlider = ui::Bar(world, "FeverSlider", hud, layout::kFeverBar, Color::Rgb(0x1b2536), Color::Rgb(0xff7a1a));
  game.feverSlider->SetValue(0);
  // Both fever limits come from fever.json and replace whatever GameManager starts with, so tuning
  // belongs in the table.
  game.maxFeverValue = fever.maxFeverValue;
  game.feverTime = fever.feverTime;
  engine::Slider& attackSpeed = ui::Bar(world, "AttackSpeedSlider", hud, layout::kAttackSpeedBar,
                                        Color::Rgb(0x1b2536), Color::Rgb(0x3ddcff));
  game.attackSpeedSlider = attackSpeed;
  Hidden(attackSpeed.gameObject());
  // Beside the countdown bar for as long as the potion works.
  const glm::vec4 bar = layout::kAttackSpeedBar;
  // Placed relative to the bar so the two move together: with the bar at (340, 1006) the label
  // starts at (190, 994) and ends at x = 330, 10 units before the bar. Its middle, 994 + 21,
  // equals the bar's, 1006 + 9.
  engine::Text& boosted = ui::Label(world, "AttackSpeedEffect", hud, {bar.x - 150, bar.y - 12, 140, 42}, "공속 UP", 30,
                                    Color::Rgb(0x3ddcff), engine::HAlign::Right, true);
  game.attackSpeedEffect = Hidden(boosted.gameObject());

  engine::Image& upgrade = ui::Panel(world, "UpgradePanel", hud, layout::kUpgradePanel,
                                     Color::Rgb(0x0b1320).WithAlpha(0.8f), art::Tile());
  // The panel is already inactive when NoticeFlash is attached below, so it is not on screen when
  // the scene starts.
  game.upgradeUIPanel = Hidden(upgrade.gameObject());
  // The panel pops in each time it is shown and leaves by itself once the longest count (about 1.5 s) is done.
  upgrade.gameObject().AddComponent<NoticeFlash>().showSeconds = kUpgradePanelSeconds;
  game.upgradePanelIcon = ui::Panel(world, "Icon", upgrade.gameObject(), {16, 16, 88, 88}, Color::White(), art::Sword());
  game.abilityText = ui::Label(world, "AbilityText", upgrade.gameObject(), {116, 8, 260, 60}, "", 44, Color::White(),
                               engine::HAlign::Left, true);
  game.upgradeText = ui::Label(world, "UpgradeText", upgrade.gameObject(), {116, 64, 260, 48}, "", 34,
                               Color::Rgb(0x7dff9a), engine::HAlign::Left);
  // The icon above starts as the sword; GameManager holds both pictures so it can change the icon
  // without knowing about the art functions.
  game.swordSprite = art::Sword();
  game.heartSprite = art::Heart();
}

// Full-screen tints over everything, shown for a moment.
void BuildOverlays(BattleSceneParts& parts) {
  // Makes one tint: a flat colour without a sprite, filling the canvas. It captures by reference,
  // which holds only because it is called within this function.
  auto overlay = [&](const char* name, Color color) -> GameObject& {
    engine::RectTransform& rect = ui::Fill(parts.world, name, parts.canvas);
    // A full-screen image that took raycasts would swallow touches meant for the board and buttons
    // beneath it while the tint shows.
    rect.gameObject().AddComponent<engine::Image>(nullptr, color).raycastTarget = false;
    rect.gameObject().AddComponent<ResponsiveImage>();
    return Hidden(rect.gameObject());
  };
  parts.game.HitVolume = overlay("HitVolume", Color::Rgb(0xff0000).WithAlpha(0.25f));
  parts.game.healVolume = overlay("HealVolume", Color::Rgb(0x2eff7a).WithAlpha(0.2f));
  parts.game.attackSpeedVolume = overlay("AttackSpeedVolume", Color::Rgb(0x3ddcff).WithAlpha(0.15f));
}

// The settings panel hangs on the canvas itself and is built after the overlays, so it is drawn
// over the tints. The button that opens it belongs to the HUD.
void BuildPanels(BattleSceneParts& parts, AudioManager& audio, GuideManager& guide) {
  World& world = parts.world;
  GameManager& game = parts.game;
  const Color back = Color::Rgb(0x0b1320).WithAlpha(0.92f);
  const Color track = Color::Rgb(0x1b2536);
  const Color fill = Color::Rgb(0x5ad1ff);
  engine::Image& settings = ui::Panel(world, "SettingsPanel", parts.canvas, layout::kSettingsPanel, back, art::Tile());
  GameObject& s = settings.gameObject();
  ui::Label(world, "MusicLabel", s, {40, 40, 300, 60}, "배경음", 40, Color::White(), engine::HAlign::Left);
  // The two volume sliders have different owners: music goes to GameManager, effects to
  // AudioManager below.
  game.bgmVolumeSlider = ui::Bar(world, "BGMVolumeSlider", s, {340, 50, 380, 40}, track, fill, true);
  ui::Label(world, "EffectLabel", s, {40, 130, 300, 60}, "효과음", 40, Color::White(), engine::HAlign::Left);
  audio.volumeSlider = ui::Bar(world, "EffectVolumeSlider", s, {340, 140, 380, 40}, track, fill, true);
  ui::Label(world, "HapticLabel", s, {40, 220, 300, 60}, "진동", 40, Color::White(), engine::HAlign::Left);
  game.hapticToggle = ui::Switch(world, "HapticToggle", s, {340, 225, 120, 50}, Color::Rgb(0x7f7f7f),
                                 Color::Rgb(0x2ecc71));
  // Painted as a sliding switch: the "on" picture covers the "off" one while it is on.
  if (auto* off = game.hapticToggle->GetComponent<engine::Image>()) {
    off->sprite = art::Switch(false);
    // White leaves the picture's own colours alone; the grey passed to the switch above would
    // otherwise tint it.
    off->color = Color::White();
  }
  // The cast yields null when the toggle has no graphic or one that is not an image, and the
  // repaint is then skipped.
  if (auto* on = dynamic_cast<engine::Image*>(game.hapticToggle->graphic.get())) {
    on->sprite = art::Switch(true);
    on->color = Color::White();
    if (engine::RectTransform* rect = on->rectTransform()) rect->SetSizeDelta({0, 0});
  }
  const auto panelBox = layout::kSettingsPanel;
  // Centred and tied to the panel's size: in the 800 x 420 panel it starts at x = 400 - 120 = 280
  // and y = 420 - 110 = 310, ending 30 above the lower edge.
  engine::Button& done = ui::Button(world, "CloseButton", s, {panelBox.z / 2 - 120, panelBox.w - 110, 240, 80},
                                    Color::Rgb(0x2e86ff), art::Tile());
  ui::Caption(world, done.gameObject(), "닫기", 40);
  // The lambda captures nothing and receives the panel through the bound handle, so it depends on
  // none of this function's locals.
  done.onClick.Bind<GameObject>(s.handle(), [](GameObject& panel) { panel.SetActive(false); });
  engine::Button& open = ui::Button(world, "SettingsButton", parts.hud, layout::kSettingsButton,
                                    Color::Rgb(0x0b1320).WithAlpha(0.7f), art::Tile());
  engine::Image& gear = ui::Panel(world, "Icon", open.gameObject(), {28, 8, 64, 64}, Color::White(), art::Gear());
  gear.raycastTarget = false;
  // Flips the panel's own flag, so the same button opens and closes it.
  open.onClick.Bind<GameObject>(s.handle(), [](GameObject& panel) { panel.SetActive(!panel.activeSelf()); });
  Hidden(s);

  BuildHelpPanels(parts, guide);
}

}  // namespace

void BuildBattleScene(World& world) {
  auto* storage = world.GetSystem<engine::StorageSystem>();
  if (!storage) throw engine::LoadError("the battle scene needs the storage system");
  const auto& dataDir = storage->paths().dataDir;
  // These five tables are read before the first object is created, so bad data in them throws
  // while the world is still empty of scene objects. The enemy table is read later, by
  // BuildEnemies.
  const PoolTable pools = PoolTable::Load(dataDir / "pools.json");
  const SoundTable sounds = SoundTable::Load(dataDir / "sounds.json");
  const FeverTable fever = FeverTable::Load(dataDir / "fever.json");
  const GuideTable guideSteps = GuideTable::Load(dataDir / "guide.json");
  // Not const like the others, because the list is moved into the stage manager below.
  std::vector<RoundData> stages = StageAssets::Load(dataDir / "stages.json");
  engine::RenderSystem::Of(world).clearColor = Color::Rgb(0x0d1b2a);

  // Managers first, in this order: their creation steps run before the turret's, which reads the save and gold.
  GameObject& managers = world.CreateObject("Managers");
  auto& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
  audio.soundDataList = sounds.sounds;
  world.CreateObject("HapticManager").AddComponent<HapticManager>();
  world.CreateObject("SaveManager", &managers).AddComponent<SaveManager>();
  BuildPools(world, managers, pools);
  auto& gold = world.CreateObject("GoldManager", &managers).AddComponent<GoldManager>();
  auto& guide = world.CreateObject("GuideManager", &managers).AddComponent<GuideManager>();
  auto& stage = world.CreateObject("StageManager", &managers).AddComponent<StageManager>();
  stage.stageDataList = std::move(stages);
  auto& game = world.CreateObject("GameManager", &managers).AddComponent<GameManager>();
  auto& bgm = world.CreateObject("BGM", &managers).AddComponent<engine::AudioSource>();
  bgm.SetLoop(true);
  game.bgmSource = bgm;
  // Must be filled before SetClip below, which reads the stage track back from here.
  game.stageBGM = sounds.stageMusic;
  game.BossBGM = sounds.bossMusic;
  // The stage track plays from the scene's start.
  bgm.SetClip(game.stageBGM);
  bgm.playOnAwake = true;

  // A camera behind and above the turret, looking down the depth axis to the spawn line.
  GameObject& cameraObject = world.CreateObject("Main Camera");
  // From 7.5 units up and tilted 17 degrees, the centre of the view meets the ground 7.5 / tan(17)
  // = 24.5 units ahead, at about z = -2.5. The turret's foot at z = 0 is therefore drawn a little
  // above the screen's middle, clear of the board. Changing height, pitch or field of view shifts
  // that balance.
  cameraObject.transform().SetPosition(layout::kCameraPosition);
  cameraObject.transform().SetEulerAngles({layout::kCameraPitch, 0, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = layout::kFieldOfView;
  world.CreateObject("CameraShake", &managers).AddComponent<CameraShake>().mainCamera = camera;

  GameObject& field = world.CreateObject("Battlefield");
  // One canvas in front of the camera, so board and battle positions mix.
  engine::Canvas& canvas = engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Camera);
  // A canvas in camera mode needs its camera to be placed, which is why the camera is made first.
  canvas.camera = camera;
  canvas.planeDistance = layout::kCanvasDistance;
  game.canvas = canvas;
  GameObject& root = canvas.gameObject();
  // The HUD first: an item dragged from the board up over the field stays above the turret's figures.
  GameObject& hud = ui::Fill(world, "HUD", root).gameObject();
  // Starts at y = 1040 and is 880 high, so it reaches exactly to the bottom of the 1920-unit
  // reference screen.
  GameObject& board = ui::Panel(world, "Board", root, layout::kBoard, Color::Rgb(0x16233a), art::Tile()).gameObject();

  // The values must follow the order of the struct's fields. Five of them are GameObject
  // references, so two swapped ones would still compile and put widgets under the wrong parent.
  BattleSceneParts parts{world, game, managers, camera, field, root, hud, board};
  // The field comes first, so the player and enemy factory exist before any UI is built. After
  // that the sequence sets the layering on the canvas: tints over HUD and board, then panels over
  // the tints.
  BuildBattlefield(parts);
  BuildBoard(parts);
  BuildHud(parts, gold, fever);
  BuildOverlays(parts);
  BuildPanels(parts, audio, guide);
  BuildGuide(parts, guide, guideSteps);
  BuildStageHud(parts);
  BuildSdkStarters(world);
  BuildFade(parts);
}

}  // namespace game
