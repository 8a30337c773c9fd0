#pragma once
// The root of a UI tree, scaled from the 1080 x 1920 reference resolution: scaleFactor = min(screenW / 1080,
// screenH / 1920) screen pixels per canvas unit, and the canvas is screen size / scaleFactor units large.
//
// Camera mode: the canvas object sits on the plane `planeDistance` in front of the camera, facing it, scaled so one
// canvas unit is scaleFactor screen pixels; an element's world position is then the world point on that plane
// under its screen point, so UI and battle positions mix. Overlay mode: world units are screen pixels with y up
// from the bottom-left corner. World mode: the canvas is placed by its own transform (an HP bar over an enemy) and
// is drawn among the battle sprites, far to near, as a Renderer.
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;
class RectTransform;

enum class CanvasMode { Camera, Overlay, World };

// World point -> screen pixels for one canvas. Homogeneous, so a perspective camera shows local 3D rotation.
struct ScreenProjection {
  glm::mat4 worldToScreen{1};

  // World units are screen pixels with y up from the bottom-left corner.
  static ScreenProjection Overlay(float screenHeight);
  static Ray OverlayRay(float screenHeight, glm::vec2 screen);
  // What the camera shows on the world's screen, the way Camera::WorldToScreen maps it.
  static ScreenProjection Perspective(const Camera& camera);

  // Screen x, y and the depth in front of the camera (1 in overlay mode); depth <= 0 is behind the camera.
  glm::vec3 Project(glm::vec3 world) const;
};

class Canvas final : public Renderer {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080, 1920};

  CanvasMode mode = CanvasMode::Camera;
  // Camera mode: the camera the canvas faces; empty means the main camera. World mode: the camera it is seen by.
  Handle<Camera> camera;
  float planeDistance = 100;
  // Among screen canvases, higher draws on top and is hit first; ties keep the order the canvases went live.
  int sortingOrder = 0;

  Canvas() = default;
  explicit Canvas(CanvasMode mode) : mode(mode) {}

  // A new live root canvas object with its rect, placed for the current screen.
  static Canvas& CreateObject(World& world, std::string name, CanvasMode mode, GameObject* parent = nullptr);
  // The root canvas of an element: the outermost canvas on it or above it; null when there is none.
  static Canvas* ForObject(const GameObject& object);

  bool isScreenSpace() const { return mode != CanvasMode::World; }
  // Screen pixels per canvas unit of screen canvases, min(screenW / 1080, screenH / 1920).
  float scaleFactor() const;
  static float ScreenScaleFactor(const Screen& screen);
  // Canvas units.
  glm::vec2 size() const;
  // The outermost canvas of its tree (only those are placed and walked).
  bool isRoot() const;

  // Places, scales and sizes the canvas for the current screen and camera. Runs each frame before the pointer
  // events and before drawing; call it after moving the camera when positions are needed at once.
  void Refresh();

  // Canvas points are in the canvas object's local space: canvas units, origin at the centre, y up.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  // The world point on the canvas plane under a screen point.
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;
  // The ray under a screen point, for picking points on tilted rects.
  Ray ScreenRay(glm::vec2 screen) const;
  ScreenProjection projection() const;
  // The camera used: the set one, else the main camera; null in overlay mode or when there is none.
  Camera* viewCamera() const;

  RectTransform& rectTransform() const;

  void OnCreate() override;
  void OnEnabled() override;
  // Emits the tree's graphics in draw order, group alpha applied.
  void Paint(DrawList& list, const ScreenProjection& projection) const;
  // World mode only: screen canvases are drawn by the UI layer.
  void Draw(DrawList& list, const Camera& camera) const override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
