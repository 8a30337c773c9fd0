#pragma once
// What the battle scene's builders share while they assemble the scene.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/game_flow/GameManager.h"

namespace game {

struct BattleSceneParts {
  engine::World& world;
  GameManager& game;
  engine::GameObject& managers;  // the scene's manager objects sit under it
  engine::Camera& camera;
  engine::GameObject& field;   // the battle field, in world space
  engine::GameObject& canvas;  // the UI canvas, in front of the camera
  engine::GameObject& hud;     // UI over the battle field
  engine::GameObject& board;   // the merge board panel, the lower part of the screen
};

// Authored inactive objects that the game shows when needed.
inline engine::GameObject& Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

}  // namespace game
