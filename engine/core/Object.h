#pragma once
// Base of everything a handle can point at: scene objects and their components.
#include "engine/core/ObjectTable.h"

namespace engine {

class World;

class Object {
 public:
  virtual ~Object() = default;

  World& world() const {
    assert(world_);
    return *world_;
  }
  ObjectId id() const { return id_; }
  // True once Destroy was called, until the object is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

 protected:
  Object() = default;
  // A copy is a new object: it gets its own id when the world registers it.
  Object(const Object&) {}
  Object& operator=(const Object&) = delete;

 private:
  friend class World;
  friend class GameObject;
  friend class HandleBase;
  World* world_ = nullptr;
  ObjectTable* table_ = nullptr;
  ObjectId id_;
  bool destroying_ = false;
};

}  // namespace engine
