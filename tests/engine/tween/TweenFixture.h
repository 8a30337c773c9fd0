#pragma once
// A world with a tween system, stepped at the fixed test frame time, and a list of what callbacks did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

constexpr double kFrame = 1.0 / 60.0;

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { log::SetConsoleEnabled(false); }
  ~TweenFixture() override { log::SetConsoleEnabled(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Steps until `seconds` of frames have run.
  void Run(double seconds) { Step(int(seconds * 60 + 0.5)); }

  std::function<void()> Note(std::string what) {
    return [this, what] { notes.push_back(what + "@" + std::to_string(world.time.frame)); };
  }

  float X() const { return object.transform().position().x; }

  log::Capture captured;
  // Before the world: tweens still alive when it goes are killed, and their on-kill may write here.
  std::vector<std::string> notes;
  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>();
  GameObject& object = world.CreateObject("Mover");
};

}  // namespace engine::test
