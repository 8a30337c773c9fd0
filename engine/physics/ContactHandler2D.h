#pragma once
// Mix-in for a component that wants to hear when a 2D collider on its object starts or stops overlapping another.
// Every live component of both objects that implements it is told, the lower-numbered collider's object first.
namespace engine {

class BoxCollider2D;

class ContactHandler2D {
 public:
  virtual void OnContactBegin2D(BoxCollider2D& /*other*/) {}
  virtual void OnContactEnd2D(BoxCollider2D& /*other*/) {}

 protected:
  ~ContactHandler2D() = default;
};

}  // namespace engine
