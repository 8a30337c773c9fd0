#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::Paint(const UiPaint& paint) const {
  if (text.empty() || fontSize <= 0) return;
  const Color c = DrawColor(paint.alpha);
  if (c.a <= 0) return;
  paint.list.Add(DrawText{text, paint.QuadOf(paint.rect), fontSize * paint.pixelsPerUnit, c, hAlign, vAlign, bold, wrap});
}

void Text::Describe(nlohmann::json& out) const { out["text"] = text; }

}  // namespace engine
