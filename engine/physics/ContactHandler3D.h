#pragma once
// Mix-in for a component that wants to hear when a 3D collider on its object starts or stops overlapping another.
namespace engine {

class Collider3D;

class ContactHandler3D {
 public:
  virtual void OnContactBegin3D(Collider3D& /*other*/) {}
  virtual void OnContactEnd3D(Collider3D& /*other*/) {}

 protected:
  ~ContactHandler3D() = default;
};

}  // namespace engine
