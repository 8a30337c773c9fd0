#pragma once
// Small builders for the scenes' UI. Rects are given as (x, y, width, height) in reference pixels from the
// parent's top-left corner, the way the screens were drawn up.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game::ui {

using Box = glm::vec4;  // x, y, width, height

// A rect placed in its parent; works for scene objects and for parts of templates.
engine::RectTransform& Rect(engine::World& world, std::string name, engine::GameObject& parent, Box box);
// A rect that fills its parent.
engine::RectTransform& Fill(engine::World& world, std::string name, engine::GameObject& parent);
// A rect centred on a point of the parent given as an anchored position (origin at the parent's centre).
engine::RectTransform& Centered(engine::World& world, std::string name, engine::GameObject& parent,
                                glm::vec2 position, glm::vec2 size);

engine::Image& Panel(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                     engine::Color color, engine::SpriteRef sprite = nullptr);
engine::Text& Label(engine::World& world, std::string name, engine::GameObject& parent, Box box, std::string text,
                    float fontSize, engine::Color color = engine::Color::White(),
                    engine::HAlign align = engine::HAlign::Center, bool bold = false);
// A text filling its parent.
engine::Text& Caption(engine::World& world, engine::GameObject& parent, std::string text, float fontSize,
                      engine::Color color = engine::Color::White(), bool bold = true);
engine::Button& Button(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                       engine::Color color, engine::SpriteRef sprite = nullptr);
// A horizontal bar: background, fill, and optionally a knob.
engine::Slider& Bar(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                    engine::Color background, engine::Color fill, bool withHandle = false);
engine::Toggle& Switch(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                       engine::Color offColor, engine::Color onColor);

}  // namespace game::ui
