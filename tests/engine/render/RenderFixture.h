#pragma once
// A world with a camera at z = -10 looking along +z at a 540 x 960 screen, and a render system.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    world.screen = {540, 960};
    GameObject& eye = world.CreateObject("Main Camera");
    eye.transform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    render = &RenderSystem::Of(world);
  }

  template <typename T>
  T& Add(const std::string& name, glm::vec3 position) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
  }

  World world;
  Camera* camera = nullptr;
  RenderSystem* render = nullptr;
};

}  // namespace engine::test
