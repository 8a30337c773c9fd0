#pragma once
// Something a UI element shows: a coloured, hit-receiving part of its rect. The drawn colour is the authored
// colour times the tint the element's control sets (pressed, disabled) times the alpha of its transparency groups.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// What a graphic needs to paint itself for one frame.
struct UiPaint {
  DrawList& list;
  // Element local space -> homogeneous screen pixels.
  glm::mat4 toScreen;
  UiRect rect;  // the element's rect in local space
  float alpha = 1;
  // Screen pixels per canvas unit at the element (for font sizes).
  float pixelsPerUnit = 1;
  double realTime = 0;

  glm::vec2 ToScreen(glm::vec2 local) const;
  // The screen corners of a local rect as the draw list wants them: top-left, top-right, bottom-right, bottom-left.
  Quad QuadOf(const UiRect& local) const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Receives pointer hits; a purely decorative graphic switches this off.
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  // Set by the control that owns this graphic (button states); multiplies the colour.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // The colour drawn under a group alpha.
  Color DrawColor(float groupAlpha) const;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

  virtual void Paint(const UiPaint& paint) const = 0;

  void OnCreate() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color tint_ = Color::White();
};

}  // namespace engine
