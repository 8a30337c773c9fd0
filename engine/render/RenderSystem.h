#pragma once
// Builds each frame's draw list from the parts that show something, layer by layer: the battle field (sprites,
// lines, particles, world-anchored widgets, sorted far to near), then the UI, then what flies above the UI.
#include <functional>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawList.h"

namespace engine {

enum DrawLayer : int { kWorldLayer = 0, kUiLayer = 100, kOverlayLayer = 200 };

class RenderSystem : public System {
 public:
  using Source = std::function<void(World&, DrawList&)>;

  RenderSystem();
  // Sources of one layer draw in the order they were added.
  void AddSource(int layer, Source source);
  const DrawList& BuildFrame(World& world);
  const DrawList& lastFrame() const { return list_; }
  Color clearColor = Color::Rgb(0x101820);

 private:
  struct Entry {
    int layer;
    Source source;
  };
  std::vector<Entry> sources_;
  DrawList list_;
};

}  // namespace engine
