#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem() = default;

void RenderSystem::AddSource(int layer, Source source) {
  auto at = std::upper_bound(sources_.begin(), sources_.end(), layer,
                             [](int l, const Entry& e) { return l < e.layer; });
  sources_.insert(at, Entry{layer, std::move(source)});
}

const DrawList& RenderSystem::BuildFrame(World& world) {
  list_.Clear();
  for (auto& e : sources_) e.source(world, list_);
  return list_;
}

}  // namespace engine
