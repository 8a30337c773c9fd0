#include "game/scenes/StageEditorScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/LoadError.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/battle/EnemyTable.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattlefieldBuilder.h"
#include "game/scenes/UiKit.h"
#include "game/stage_editor/StageEditor.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

// The camera looks straight down the depth axis from 10 units in front of the placement plane (depth 0), so a
// copy placed at the mouse's point 10 units out lands exactly under the mouse. It stands a little high, so the
// wave origin sits in the middle of the area below the controls.
constexpr glm::vec3 kCameraPosition{0, 2.3f, -10};
constexpr float kFieldOfView = 90;  // the whole reach circle fits across
// Drags in depth stop here: the game spawns its waves at depth 60, and farther out a copy is too small to grab.
constexpr float kFarPlane = 60;
// Enemies with a sideways offset of 5 or more from the turret's line of fire never reach it (data/README.md).
constexpr float kReachRadius = 5;

constexpr ui::Box kControls{0, 0, 1080, 470};
const Color kInk = Color::Rgb(0x0b1320);
const Color kField = Color::Rgb(0x26303a);
const Color kLabel = Color::Rgb(0xcfe3ff);

engine::LineRenderer& Guide(World& world, const char* name, GameObject& parent, std::vector<glm::vec3> points,
                            Color color) {
  auto& line = world.CreateObject(name, &parent).AddComponent<engine::LineRenderer>();
  line.points = std::move(points);
  line.startWidth = line.endWidth = 0.04f;
  line.minPixelWidth = 2;
  line.startColor = line.endColor = color;
  return line;
}

// The turret's line of fire as a cross, and the circle beyond which an enemy never reaches the turret, both just
// behind the placement plane.
void BuildGuides(World& world) {
  GameObject& guides = world.CreateObject("Guides");
  const float z = 0.05f;
  const Color axis = Color::Rgb(0x4a7aa0).WithAlpha(0.8f);
  Guide(world, "AcrossAxis", guides, {{-8, 0, z}, {8, 0, z}}, axis);
  Guide(world, "UpAxis", guides, {{0, -8, z}, {0, 8, z}}, axis);
  std::vector<glm::vec3> circle;
  for (int i = 0; i <= 64; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * float(i) / 64;
    circle.push_back({kReachRadius * std::cos(a), kReachRadius * std::sin(a), z});
  }
  Guide(world, "ReachCircle", guides, std::move(circle), Color::Rgb(0xff5a5a).WithAlpha(0.6f));
}

engine::Text& FieldLabel(World& world, const char* name, GameObject& parent, ui::Box box, const char* text) {
  return ui::Label(world, name, parent, box, text, 36, kLabel, engine::HAlign::Left, true);
}

void BuildControls(World& world, StageEditor& editor) {
  engine::Canvas& canvas = engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Overlay);
  GameObject& root = canvas.gameObject();
  GameObject& panel = ui::Panel(world, "Controls", root, kControls, kInk.WithAlpha(0.92f)).gameObject();
  ui::Label(world, "Title", panel, {40, 20, 1000, 64}, "스테이지 에디터", 46, Color::White(), engine::HAlign::Left, true);

  FieldLabel(world, "KindLabel", panel, {40, 104, 200, 88}, "적 종류");
  engine::Image& pick = ui::Panel(world, "EnemyDropdown", panel, {240, 104, 800, 88}, kField, art::Tile());
  auto& dropdown = pick.gameObject().AddComponent<engine::Dropdown>();
  dropdown.fontSize = 38;
  dropdown.itemHeight = 76;
  dropdown.captionText = ui::Caption(world, pick.gameObject(), "", 40);
  ui::Label(world, "Arrow", pick.gameObject(), {740, 0, 50, 88}, "▼", 32, kLabel);
  editor.enemyDropdown = dropdown;

  FieldLabel(world, "NameLabel", panel, {40, 214, 200, 88}, "파일 이름");
  engine::Image& box = ui::Panel(world, "FileNameField", panel, {240, 214, 400, 88}, kField, art::Tile());
  auto& field = box.gameObject().AddComponent<engine::InputField>();
  // No character limit: a name cut short without a word would be saved under a name the author never typed.
  field.textComponent = ui::Label(world, "Text", box.gameObject(), {20, 0, 360, 88}, "", 38, Color::White(),
                                  engine::HAlign::Left);
  field.placeholder = ui::Label(world, "Placeholder", box.gameObject(), {20, 0, 360, 88}, "예: s1r1", 38,
                                Color::White().WithAlpha(0.35f), engine::HAlign::Left);
  editor.fileNameField = field;

  engine::Button& save = ui::Button(world, "SaveButton", panel, {660, 214, 180, 88}, Color::Rgb(0x2e86ff), art::Tile());
  ui::Caption(world, save.gameObject(), "저장", 40);
  editor.saveButton = save;
  engine::Button& load = ui::Button(world, "LoadButton", panel, {860, 214, 180, 88}, Color::Rgb(0x2ecc71), art::Tile());
  ui::Caption(world, load.gameObject(), "불러오기", 40);
  editor.loadButton = load;

  ui::Label(world, "Help", panel, {40, 318, 1000, 44}, "ESC: 마우스 위치에 배치   드래그: 이동   Ctrl+드래그: 앞뒤로 이동",
            30, kLabel.WithAlpha(0.85f), engine::HAlign::Left);
  // Two lines: a saved file's full path is often longer than one.
  editor.statusText = ui::Label(world, "StatusText", panel, {40, 364, 1000, 92}, "", 28, Color::White(),
                                engine::HAlign::Left);
  editor.statusText->wrap = true;
  editor.statusText->vAlign = engine::VAlign::Top;
}

}  // namespace

void BuildStageEditorScene(World& world) {
  auto* storage = world.GetSystem<engine::StorageSystem>();
  if (!storage) throw engine::LoadError("the stage editor needs the storage system");
  const EnemyTable table = EnemyTable::Load(storage->paths().dataDir / "enemies.json");
  engine::RenderSystem::Of(world).clearColor = Color::Rgb(0x0d1b2a);

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.transform().SetPosition(kCameraPosition);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.farPlane = kFarPlane;
  // Placed copies take the pointer through their colliders.
  cameraObject.AddComponent<engine::PhysicsRaycaster>();
  BuildGuides(world);

  auto& editor = world.CreateObject("StageEditor").AddComponent<StageEditor>();
  for (const EnemyRecord& record : table.records) {
    const engine::Handle<GameObject> made = BuildEnemyTemplate(world, record).handle();
    switch (record.enemyType) {
      case EnemyType::MediumRange: editor.mediumRangeTemplate = made; break;
      case EnemyType::MediumDistance: editor.mediumDistanceTemplate = made; break;
      case EnemyType::SmallDistance: editor.smallDistanceTemplate = made; break;
      case EnemyType::Boss1: editor.boss1Template = made; break;
      case EnemyType::SmallRange: editor.smallRangeTemplate = made; break;
      case EnemyType::VerySmallRange: editor.verySmallRangeTemplate = made; break;
    }
  }
  BuildControls(world, editor);
}

}  // namespace game
