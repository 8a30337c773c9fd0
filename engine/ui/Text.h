#pragma once
// A UTF-8 label laid out in the element's rect by the backend's font (Korean text and symbols pass through as
// they are). The font size is in canvas units, so labels keep their size relative to the layout on any screen.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
 public:
  std::string text;
  float fontSize = 36;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = false;

  Text() { raycastTarget = false; }
  explicit Text(std::string text, float fontSize = 36, Color color = Color::White()) : Text() {
    this->text = std::move(text);
    this->fontSize = fontSize;
    this->color = color;
  }

  void Paint(const UiPaint& paint) const override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
