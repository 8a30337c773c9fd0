#pragma once
// Builds each frame's draw list from the parts that show something, layer by layer: the battle field (sprites,
// lines, particles, world-anchored widgets, sorted far to near), then the UI, then what flies above the UI.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class Camera;
class Renderer;

enum DrawLayer : int { kWorldLayer = 0, kUiLayer = 100, kOverlayLayer = 200 };

class RenderSystem : public System {
 public:
  using Source = std::function<void(World&, DrawList&)>;

  // Adds the world layer (renderers that are not overlay) and the overlay layer (the overlay ones).
  RenderSystem();
  // The world's render system, added on first use, so the backend, the UI and the game all find the same one.
  static RenderSystem& Of(World& world);

  // Sources of one layer draw in the order they were added.
  void AddSource(int layer, Source source);
  const DrawList& BuildFrame(World& world);
  const DrawList& lastFrame() const { return list_; }
  Color clearColor = Color::Rgb(0x101820);

  // Painted sprites shared by everything in this world.
  SpriteCache& sprites() { return sprites_; }

  // The live renderers of a layer in the order they draw this frame (for tests and scene dumps).
  std::vector<const Renderer*> DrawOrder(World& world, bool overlay);
  // The camera that draws the battle field: the first live one.
  Camera* mainCamera(World& world);
  // The live camera when there is exactly one, known without walking the scene; null otherwise.
  Camera* onlyLiveCamera() const { return caughtUp_ && cameras_.size() == 1 ? cameras_.front() : nullptr; }

  void OnLiveChanged(Component& component, bool live) override;
  void OnObjectDestroyed(Object& object) override;

 private:
  struct Entry {
    int layer;
    Source source;
  };
  struct Tracked {
    Renderer* renderer;
    uint64_t since;  // breaks the last ties, so equal renderers keep the order they came alive in
  };
  struct Sorted {
    float depth;
    int sortingOrder;
    uint64_t since;
    const Renderer* renderer;
  };

  // Picks up what went live before this system was added.
  void CatchUp(World& world);
  void Track(Renderer& renderer);
  void Untrack(const Renderer& renderer);
  void Sort(const Camera& camera, bool overlay);
  void DrawRenderers(World& world, DrawList& list, bool overlay);

  std::vector<Entry> sources_;
  DrawList list_;
  SpriteCache sprites_;
  std::vector<Tracked> renderers_;
  std::unordered_map<const Renderer*, size_t> rendererIndex_;
  std::vector<Camera*> cameras_;
  std::vector<Sorted> sorted_;
  uint64_t nextSince_ = 0;
  bool caughtUp_ = false;
};

}  // namespace engine
