#pragma once
// A world stepped at the fixed test frame time, with a log for Recorders and the lines the engine logged.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Core.h"

namespace engine::test {

constexpr double kFrame = 1.0 / 60.0;

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() { log::SetConsoleEnabled(false); }
  ~WorldFixture() override { log::SetConsoleEnabled(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // What the Recorders logged since the last call.
  Log Take() { return std::exchange(events, {}); }

  GameObject& ObjectWith(const std::string& tag, GameObject* parent = nullptr) {
    GameObject& object = world.CreateObject(tag, parent);
    object.AddComponent<Recorder>(events, tag);
    return object;
  }
  GameObject& TemplateWith(const std::string& tag, GameObject* parent = nullptr) {
    GameObject& object = world.CreateTemplate(tag, parent);
    object.AddComponent<Recorder>(events, tag);
    return object;
  }

  log::Capture captured;
  Log events;
  World world;
};

}  // namespace engine::test
