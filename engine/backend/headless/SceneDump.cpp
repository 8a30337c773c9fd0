#include "engine/backend/headless/SceneDump.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/World.h"

namespace engine {

nlohmann::json SceneDump::Describe(const GameObject& object) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& component : object.components()) {
    // A component that fails to describe itself costs only its own fields.
    Guarded([&] { component->Describe(out); },
            [&] { return "the description of " + TypeName(typeid(*component)) + " on '" + object.path() + "'"; });
  }
  // Set last so a component cannot overwrite what identifies the object.
  out["path"] = object.path();
  out["active"] = object.activeInHierarchy();
  return out;
}

nlohmann::json SceneDump::Build(const World& world) {
  nlohmann::json list = nlohmann::json::array();
  world.ForEachObject([&](GameObject& object) { list.push_back(Describe(object)); });
  return list;
}

}  // namespace engine
