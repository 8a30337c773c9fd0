#pragma once
// The real battle scene for the benches: headless, seeded, with a save folder of its own that goes away after.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"
#include "game/save/SaveManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"

namespace bench {

class BenchScene {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit BenchScene(const std::string& name)
      : saves_(std::filesystem::temp_directory_path() / ("md-" + name + "-bench-" + std::to_string(::getpid()))) {
    engine::log::SetConsoleEnabled(false);
    std::filesystem::remove_all(saves_);
    std::filesystem::create_directories(saves_);
    // A returning player's stage 1-1: a first start would wait for the player in the first-run guide.
    std::ofstream(saves_ / game::SaveManager::kFileName) << R"({"currentStage": 1, "currentRound": 1})";
    world_ = std::make_unique<engine::World>();
    world_->random.Seed(7);
    world_->AddSystem<engine::StorageSystem>(
        engine::Paths{std::filesystem::path(MD_DATA_DIR), saves_});
    backend_.Attach(*world_);
    game::RegisterGameScenes(*world_);
    world_->LoadSceneNow(game::kBattleSceneName);
  }
  ~BenchScene() {
    // The world writes its settings as it goes, so it goes before its folder does.
    world_.reset();
    std::filesystem::remove_all(saves_);
    engine::log::SetConsoleEnabled(true);
  }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

  engine::World& world() { return *world_; }
  engine::HeadlessBackend& backend() { return backend_; }
  void Step() { world_->Step(kFrame); }
  // What the game's loop does after each step.
  void Present() { backend_.Present(*world_); }
  // The frame as the executable runs it: step, then present.
  void StepAndPresent() {
    Step();
    Present();
  }

 private:
  std::filesystem::path saves_;
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace bench
