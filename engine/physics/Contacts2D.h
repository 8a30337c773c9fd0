/*
 * Static hooks through which the tracker's step takes one footprint per contactable collider,
 * tests candidate pairs and tells the handlers.
 */
#pragma once
// How 2D contacts are found and reported, for ContactTracker.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ContactHandler2D.h"
#include "engine/physics/Quad2D.h"

namespace engine {

struct Contacts2D {
  using Collider = BoxCollider2D;
  using Handler = ContactHandler2D;
  using Shape = Quad2D;
  // The tracker extends this to "<step> of <type> on '<path>'" to identify the guarded handler
  // call.
  static constexpr const char* kBeginStep = "the 2D contact-begin step";
  static constexpr const char* kEndStep = "the 2D contact-end step";

  static Shape ShapeOf(const Collider& c) { return c.WorldQuad(); }
  static bool Overlap(const Shape& a, const Shape& b) { return a.Overlaps(b); }
  // `other` is the partner's collider, not the one on the handler's own object.
  static void Begin(Handler& h, Collider& other) { h.OnContactBegin2D(other); }
  static void End(Handler& h, Collider& other) { h.OnContactEnd2D(other); }
};

}  // namespace engine
