#pragma once
// What the battle scene's builders share while they assemble the scene.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/game_flow/GameManager.h"

namespace game {

class GuideManager;
struct GuideTable;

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

// The battle field: ground, turret and what belongs to it.
void BuildBattlefield(BattleSceneParts& parts);
// The merge board: slots, merge field, boss merge field, spawn button and board notices.
void BuildBoard(BattleSceneParts& parts);
// The first-run guide's highlights, message box, continue button and input blocker over the whole scene, and its
// steps from the authored table.
void BuildGuide(BattleSceneParts& parts, GuideManager& guide, const GuideTable& table);
// The template a pool copies, by pool name; throws engine::LoadError for a name the game has no template for.
engine::GameObject& MakePoolTemplate(engine::World& world, const std::string& poolName);

// Authored inactive objects that the game shows when needed.
inline engine::GameObject& Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

}  // namespace game
