#pragma once
// A world with a camera, a camera-mode canvas at the reference resolution and the UI systems installed. At
// 1080 x 1920 one canvas unit is one screen pixel and the canvas origin is the screen centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

constexpr double kFrame = 1.0 / 60.0;

class UiFixture : public ::testing::Test {
 public:
  UiFixture() {
    log::SetConsoleEnabled(false);
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 4, -12});
    cameraObject.transform().SetEulerAngles({12, 0, 0});
    camera = &cameraObject.AddComponent<Camera>();
    UiSystem::Install(world);
    canvas = &Canvas::CreateObject(world, "Canvas", CanvasMode::Camera);
    canvas->camera = Handle<Camera>(camera);
    canvas->planeDistance = 50;
    canvas->Refresh();
  }
  ~UiFixture() override { log::SetConsoleEnabled(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  // A centred element at canvas point `at` (= screen (540 + x, 960 - y) at the reference resolution).
  RectTransform& Element(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
    RectTransform& rect = RectTransform::CreateObject(world, name, parent ? parent : &canvas->gameObject());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }
  Image& Box(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
    return Element(name, at, size, parent).gameObject().AddComponent<Image>();
  }
  static glm::vec2 ScreenOf(glm::vec2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }

  void Press(glm::vec2 screen) { world.input.PushPointer(PointerAction::Press, screen); }
  void MoveTo(glm::vec2 screen) { world.input.PushPointer(PointerAction::Move, screen); }
  void Release(glm::vec2 screen) { world.input.PushPointer(PointerAction::Release, screen); }
  void Click(glm::vec2 screen) {
    Press(screen);
    Release(screen);
    Step();
  }

  std::vector<std::string> HitNames(glm::vec2 screen) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : UiSystem::Raycast(world, screen)) names.push_back(hit.object->name());
    return names;
  }

  log::Capture captured;
  World world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
