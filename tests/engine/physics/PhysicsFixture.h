#pragma once
// A world with a physics system, stepped at the fixed test frame time, and a handler that writes each contact it
// hears as "<object>+<other object>" (begin) or "<object>-<other object>" (end).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

constexpr double kFrame = 1.0 / 60.0;
using Events = std::vector<std::string>;

class ContactLog : public Component, public ContactHandler2D, public ContactHandler3D {
 public:
  // Runs after the line is written, with the other object.
  using Hook = std::function<void(ContactLog&, GameObject& other, bool begin)>;

  ContactLog(Events& events, Hook hook = {}) : hook(std::move(hook)), events_(&events) {}

  void OnContactBegin2D(BoxCollider2D& other) override { Write(other.gameObject(), true); }
  void OnContactEnd2D(BoxCollider2D& other) override { Write(other.gameObject(), false); }
  void OnContactBegin3D(Collider3D& other) override { Write(other.gameObject(), true); }
  void OnContactEnd3D(Collider3D& other) override { Write(other.gameObject(), false); }

  Hook hook;

 private:
  void Write(GameObject& other, bool begin) {
    events_->push_back(gameObject().name() + (begin ? "+" : "-") + other.name());
    if (hook) hook(*this, other, begin);
  }
  Events* events_;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() : physics(world.AddSystem<PhysicsSystem>()) { log::SetConsoleEnabled(false); }
  ~PhysicsFixture() override { log::SetConsoleEnabled(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  Events Take() { return std::exchange(events, {}); }

  // A unit square at (x, y) that logs its contacts.
  GameObject& Square(const std::string& name, float x, float y = 0, ContactLog::Hook hook = {}) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition({x, y, 0});
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<ContactLog>(events, std::move(hook));
    return o;
  }

  log::Capture captured;
  Events events;
  World world;
  PhysicsSystem& physics;
};

}  // namespace engine::test
