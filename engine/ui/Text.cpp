/*
 * Turns the label into one DrawText entry, font size and layout size both scaled by pixelsPerUnit;
 * empty, sizeless or fully transparent text adds nothing.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::Paint(const UiPaint& paint) const {
  if (text.empty() || fontSize <= 0) return;
  const Color c = DrawColor(paint.alpha);
  if (c.a <= 0) return;
  DrawText draw{text, paint.QuadOf(paint.rect), fontSize * paint.pixelsPerUnit, c, hAlign, vAlign, bold, wrap};
  draw.layoutSize = paint.rect.size() * paint.pixelsPerUnit;
  paint.list.Add(std::move(draw));
}

void Text::Describe(nlohmann::json& out) const { out["text"] = text; }

}  // namespace engine
