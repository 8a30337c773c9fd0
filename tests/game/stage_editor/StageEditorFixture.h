#pragma once
// The stage editor's real scene, headless: helpers that do what an author does (pick a kind in the dropdown, type
// a name, place at a world point with Escape, drag, press save or load) and read back what was placed and saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StageEditorScene.h"
#include "game/stage_editor/StageEditor.h"
#include "game/stage_editor/WaveFiles.h"
#include "support/HeadlessDriver.h"

namespace test {

class StageEditorFixture : public ::testing::Test {
 protected:
  StageEditorFixture() {
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kStageEditorSceneName);
    driver.Frames(1);
  }

  game::StageEditor& Editor() { return driver.Get<game::StageEditor>("StageEditor"); }
  engine::Camera& Camera() { return driver.Get<engine::Camera>("Main Camera"); }
  std::filesystem::path StagesDir() const { return driver.dataDir() / "Resources" / "Stages"; }

  // The centre of a UI element, from what the scene dump says of its rect.
  RefPoint Centre(std::string_view path) const {
    const auto rect = driver.Describe(path)["rect"];
    return {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2};
  }
  glm::vec2 ScreenOf(glm::vec3 world) {
    const glm::vec3 s = Camera().WorldToScreen(world);
    return {s.x, s.y};
  }

  void PickKind(int index) {
    driver.Tap(Centre("Canvas/Controls/EnemyDropdown"));
    driver.Tap(Centre("Canvas/Dropdown List/Item " + std::to_string(index)));
  }
  // Focuses the name field, clears it and types `name` (raw bytes: control characters included).
  void TypeName(std::string_view name) {
    driver.Tap(Centre("Canvas/Controls/FileNameField"));
    while (!driver.Get<engine::InputField>("Canvas/Controls/FileNameField").text().empty())
      driver.TapKey(engine::Key::Backspace);
    // The field keeps printable text only; what it cannot take is set as a paste would.
    driver.world().input.PushText(name);
    driver.Frames(1);
    auto& field = driver.Get<engine::InputField>("Canvas/Controls/FileNameField");
    if (field.text() != name) field.SetText(std::string(name));
    driver.TapKey(engine::Key::Enter);
  }
  void Save() { driver.Tap(Centre("Canvas/Controls/SaveButton")); }
  void Load() { driver.Tap(Centre("Canvas/Controls/LoadButton")); }
  // Moves the mouse over the world point and presses Escape there.
  void PlaceAt(glm::vec3 world) {
    driver.MoveTo(ScreenOf(world));
    driver.TapKey(engine::Key::Escape);
  }

  struct Seen {
    game::EnemyType kind;
    glm::vec3 position;
    std::string name;
  };
  std::vector<Seen> Placed() {
    std::vector<Seen> seen;
    for (const auto& entry : Editor().placed())
      if (const engine::GameObject* object = entry.object.get())
        seen.push_back({entry.kind, object->transform().position(), object->name()});
    return seen;
  }

  std::string Status() const { return driver.Text("Canvas/Controls/StatusText"); }
  std::string ReadFile(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every file and folder under the data folder with a hash of its contents, to show that nothing was written.
  std::map<std::string, size_t> Listing() const {
    std::map<std::string, size_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(driver.dataDir()))
      files[entry.path().string()] = entry.is_regular_file() ? std::hash<std::string>{}(ReadFile(entry.path())) : 0;
    return files;
  }

  HeadlessDriver driver;
};

}  // namespace test
