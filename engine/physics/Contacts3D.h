/*
 * Lets the same tracker follow 3D colliders, from shape to handler call, without holding any state
 * itself.
 */
#pragma once
// How 3D contacts are found and reported, for ContactTracker.
#include "engine/physics/Collider3D.h"
#include "engine/physics/ContactHandler3D.h"
#include "engine/physics/Volume3D.h"

namespace engine {

struct Contacts3D {
  using Collider = Collider3D;
  using Handler = ContactHandler3D;
  using Shape = Volume3D;
  static constexpr const char* kBeginStep = "the 3D contact-begin step";
  static constexpr const char* kEndStep = "the 3D contact-end step";

  // Dispatches virtually, so each collider subclass supplies its own volume; movement after this
  // call counts from the next step.
  static Shape ShapeOf(const Collider& c) { return c.WorldVolume(); }
  static bool Overlap(const Shape& a, const Shape& b) { return a.Overlaps(b); }
  static void Begin(Handler& h, Collider& other) { h.OnContactBegin3D(other); }
  // `other` may already be disabled here, because switching a collider off ends its pairs; a begin
  // needs both sides contactable.
  static void End(Handler& h, Collider& other) { h.OnContactEnd3D(other); }
};

}  // namespace engine
