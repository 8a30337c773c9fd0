#pragma once
// Draws the turret's gun as a barrel along its object's forward axis, so the way the gun turns and tilts toward
// its target shows on the field (pictures are billboards and cannot show it).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

namespace game {

class GunBarrel : public engine::Component {
 public:
  float length = 1.4f;  // world units from the gun's pivot to the muzzle
  engine::Handle<engine::LineRenderer> barrel;

  void OnFrame() override;
};

}  // namespace game
