#pragma once
// Keeps the UI of a world: the live canvases, the per-object caches of live graphics and groups, the placement of
// screen canvases each frame, the UI draw layer and the raycast the pointer events stand on.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class Canvas;
class DrawList;
class GameObject;
class Graphic;
class World;

// One graphic under a screen point.
struct RaycastHit {
  Graphic* graphic;
  GameObject* object;
  Canvas* canvas;
};

class UiSystem : public System {
 public:
  // Adds the UI system and the pointer event system when they are missing, and the UI draw layer on the world's
  // render system (made when there is none). The app calls this once after its backend attached.
  static UiSystem& Install(World& world);
  // The UI system, added when missing; draws only once a render system exists (a canvas asks for this itself).
  static UiSystem& Ensure(World& world);

  // Every graphic under a screen point that receives hits, topmost first: screen canvases by sorting order, within
  // a canvas the reverse of draw order; world canvases come after, near to far.
  static std::vector<RaycastHit> Raycast(World& world, glm::vec2 screenPoint);
  void RaycastAll(World& world, glm::vec2 screenPoint, std::vector<RaycastHit>& out);

  // Screen canvases in draw order (lowest sorting order first).
  std::vector<Canvas*> ScreenCanvases();
  void RefreshCanvases();
  void Draw(World& world, DrawList& list);

  void BeforeFrame(World& world) override;
  void OnLiveChanged(Component& component, bool live) override;
  void OnObjectDestroyed(Object& object) override;

 private:
  void CatchUp(World& world);
  void ConnectRenderer(World& world, bool create);

  std::vector<Handle<Canvas>> canvases_;
  bool caughtUp_ = false;
  bool drawing_ = false;
};

}  // namespace engine
