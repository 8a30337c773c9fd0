/*
 * Turns button clicks, typed names and pointer positions into a list of live enemy copies, and
 * converts that list to and from stage text. Mouse placement and loading both go through Place, so
 * spawnedEnemies gains an entry for each copy made here. Saving reads positions from the live
 * objects at that moment, which is how drags done by MonsterDrag reach the file without notifying
 * the editor. Loading parses first and swaps the placement afterwards. Both end in Report, which
 * feeds the log and the status text.
 */
#include "game/stage_editor/StageEditor.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/StorageSystem.h"
#include "game/game_flow/StageData.h"
#include "game/stage_editor/MonsterDrag.h"
#include "game/stage_editor/WaveFiles.h"

namespace game {

namespace {

constexpr float kPlacementDepth = 10;  // the mouse's world point is taken this far in front of the camera
constexpr const char* kEnterName = "파일 이름을 입력하세요!";

const engine::Color kInfoColor = engine::Color::Rgb(0x7dff9a);
const engine::Color kWarningColor = engine::Color::Rgb(0xffd84a);
const engine::Color kErrorColor = engine::Color::Rgb(0xff6a6a);

}  // namespace

// The position in this list is the kind's value: OnDropdownChanged casts the chosen index straight
// to EnemyType, so picking index 3 selects EnemyType(3). Reordering the labels alone would place
// the wrong enemies.
const std::vector<std::string>& StageEditor::KindLabels() {
  static const std::vector<std::string> labels{"중형근거리", "소형원거리", "중형원거리",
                                               "보스1",      "소형근거리", "초소형근거리"};
  return labels;
}

void StageEditor::OnFirstFrame() {
  const engine::Handle<StageEditor> self(this);
  if (engine::Dropdown* dropdown = enemyDropdown.get()) {
    dropdown->options = KindLabels();
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.Bind<StageEditor>(self, &StageEditor::OnDropdownChanged);
  }
  if (engine::Button* save = saveButton.get()) save->onClick.Bind<StageEditor>(self, &StageEditor::SaveStage);
  if (engine::Button* load = loadButton.get()) load->onClick.Bind<StageEditor>(self, &StageEditor::LoadStage);
}

void StageEditor::OnFrame() {
  if (world().input.KeyPressed(engine::Key::Escape)) SpawnEnemyAtMouse();
}

void StageEditor::OnDropdownChanged(int index) { currentType = EnemyType(index); }

// A kind outside the listed values, or one whose template reference is empty, gives null, and
// Place then adds nothing.
engine::GameObject* StageEditor::GetTemplate(EnemyType type) const {
  switch (type) {
    case EnemyType::MediumRange: return mediumRangeTemplate.get();
    case EnemyType::MediumDistance: return mediumDistanceTemplate.get();
    case EnemyType::SmallDistance: return smallDistanceTemplate.get();
    case EnemyType::Boss1: return boss1Template.get();
    case EnemyType::SmallRange: return smallRangeTemplate.get();
    case EnemyType::VerySmallRange: return verySmallRangeTemplate.get();
  }
  return nullptr;
}

void StageEditor::SpawnEnemyAtMouse() {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) {
    engine::log::Warning("StageEditor: no camera to place the enemy through");
    return;
  }
  const glm::vec3 at = camera->ScreenToWorld(world().input.pointerPosition(), kPlacementDepth);
  // The depth of 10 only decides where the pointer's ray is sampled; the copy itself goes to z 0,
  // the same depth loading uses.
  Place(currentType, {at.x, at.y, 0});
}

void StageEditor::Place(EnemyType type, glm::vec3 position) {
  const engine::GameObject* original = GetTemplate(type);
  if (!original) return;
  engine::GameObject& copy = world().Instantiate(*original, position, glm::quat(1, 0, 0, 0));
  // A handle is kept instead of a pointer, so a copy destroyed elsewhere reads as null when saving
  // or clearing.
  spawnedEnemies.push_back({copy.handle(), type});
  // A template that already carries the drag component keeps its own; a second one would handle
  // the same drag twice.
  if (!copy.GetComponent<MonsterDrag>()) copy.AddComponent<MonsterDrag>();
}

std::optional<std::string> StageEditor::TypedName() {
  const engine::InputField* field = fileNameField.get();
  const std::string typed = field ? field->text() : std::string();
  if (typed.empty()) {
    Report(Level::Warning, kEnterName);
    return std::nullopt;
  }
  std::string why;
  std::optional<std::string> name = WaveFiles::CheckName(typed, &why);
  if (!name) Report(Level::Warning, fmt::format("⚠️ 쓸 수 없는 파일 이름입니다 '{}': {}", WaveFiles::Printable(typed), why));
  return name;
}

void StageEditor::SaveStage() {
  const std::optional<std::string> name = TypedName();
  if (!name) return;
  StageData stage;
  for (const PlacedEnemy& entry : spawnedEnemies) {
    const engine::GameObject* object = entry.object.get();
    if (!object) continue;
    const glm::vec3 position = object->transform().position();
    // Only x and y are stored: a copy at (3, 1, 5) is saved as (3, 1) and loads back at z 0.
    stage.enemies.push_back({GetTypeFromTemplate(entry), {position.x, position.y}});
  }
  std::string error;
  const std::optional<std::string> text = stage.ToText(&error);
  const auto* storage = world().GetSystem<engine::StorageSystem>();
  if (!text || !storage) {
    // `error` is filled by the text conversion alone, so a missing storage needs its own reason
    // here.
    Report(Level::Error, fmt::format("❌ 스테이지를 저장하지 못했습니다: {}", text ? "no storage" : error));
    return;
  }
  const std::filesystem::path folder = storage->paths().dataDir / "Resources" / "Stages";
  std::filesystem::path written;
  if (!WaveFiles::Save(folder, *name, *text + "\n", &written, &error)) {
    Report(Level::Error, fmt::format("❌ 스테이지를 저장하지 못했습니다: {}", error));
    return;
  }
  Report(Level::Info, "✅ Stage saved to " + written.string());
}

void StageEditor::LoadStage() {
  const std::optional<std::string> name = TypedName();
  if (!name) return;
  const std::string resource = "Stages/" + *name;
  const auto* storage = world().GetSystem<engine::StorageSystem>();
  // The resource is asked for without its extension, so wave1 and wave1.json both look up
  // Stages/wave1. A missing storage gives the same warning as a missing file.
  const std::optional<std::string> text = storage ? storage->textResources().Load(resource) : std::nullopt;
  if (!text) {
    Report(Level::Warning, "❌ 해당 파일이 Resources/Stages 폴더에 없습니다: " + resource);
    return;
  }
  // The whole file is read before the placement is touched: a broken file changes nothing.
  std::string error;
  const std::optional<StageData> stage = StageData::FromText(*text, resource + ".json", &error);
  if (!stage) {
    Report(Level::Warning, fmt::format("❌ 웨이브 파일을 읽을 수 없어 배치를 그대로 둡니다: {}", error));
    return;
  }
  for (const PlacedEnemy& entry : spawnedEnemies)
    if (engine::GameObject* object = entry.object.get()) world().Destroy(*object);
  // Cleared before the loop below, which refills the list through Place.
  spawnedEnemies.clear();
  for (const EnemyData& enemy : stage->enemies) Place(enemy.enemyType, {enemy.position.x, enemy.position.y, 0});
  Report(Level::Info, "✅ Stage loaded from Resources/" + resource + ".json");
}

void StageEditor::Report(Level level, const std::string& line) {
  switch (level) {
    // The line goes in as an argument, since braces in a typed name or path would otherwise be
    // read as format fields.
    case Level::Info: engine::log::Info("{}", line); break;
    case Level::Warning: engine::log::Warning("{}", line); break;
    case Level::Error: engine::log::Error("{}", line); break;
  }
  if (engine::Text* status = statusText.get()) {
    // The font has none of the log's emoji marks; the colour says as much on screen.
    std::string shown = line;
    // Each mark includes its trailing space, so "❌ abc" is shown as "abc"; a line without a mark
    // passes unchanged.
    for (std::string_view mark : {"✅ ", "❌ ", "⚠️ "})
      if (shown.starts_with(mark)) shown.erase(0, mark.size());
    status->text = shown;
    status->color = level == Level::Info ? kInfoColor : level == Level::Warning ? kWarningColor : kErrorColor;
  }
}

}  // namespace game
