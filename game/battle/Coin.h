#pragma once
// Marks the gold counter's coin; the pickups fly to the anchor beside it.
#include "engine/core/Component.h"

namespace game {

class Coin : public engine::Component {};

}  // namespace game
