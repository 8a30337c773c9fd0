#pragma once
// Small scenes built by hand for the scene services: a pool manager holding the pools a test names, plus whatever
// the test adds. They are loaded as scenes, so every creation step runs after the whole build, as in the game.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scene_services/ObjectPool.h"
#include "support/HeadlessDriver.h"

namespace test {

struct PoolWanted {
  std::string name;
  int count = 0;
  // Adds the template's parts; the template is authored inactive, as the battle scene authors its own.
  std::function<void(engine::GameObject&)> decorate;
};

inline game::ObjectPool& AddPoolManager(engine::World& world, const std::vector<PoolWanted>& pools,
                                  std::string objectName = "ObjectPool") {
  auto& manager = world.CreateObject(std::move(objectName)).AddComponent<game::ObjectPool>();
  for (const PoolWanted& wanted : pools) {
    engine::GameObject& original = world.CreateTemplate(wanted.name);
    if (wanted.decorate) wanted.decorate(original);
    original.SetActive(false);
    manager.poolList.push_back(game::Pool{wanted.count, wanted.name, original.handle(), {}, {}});
  }
  return manager;
}

inline void LoadBuiltScene(HeadlessDriver& driver, std::function<void(engine::World&)> build) {
  driver.world().RegisterScene("Built", std::move(build));
  driver.LoadScene("Built");
}

// The registered manager's pool of that name; the test fails when there is none.
inline game::Pool& PoolNamed(const std::string& name) {
  game::ObjectPool* manager = game::ObjectPool::instance.get();
  if (!manager) throw std::runtime_error("no pool manager is registered");
  return manager->poolList.at(manager->poolDictionary.at(name));
}

inline size_t CountLines(const engine::log::Capture& log, engine::LogLevel level, std::string_view fragment) {
  size_t n = 0;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

inline size_t CountLines(const engine::log::Capture& log, engine::LogLevel level) { return CountLines(log, level, ""); }

}  // namespace test
