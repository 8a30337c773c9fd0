/*
 * Keeps a picked index and builds the option list from temporary objects under the root canvas. A
 * click calls Show, which creates a full-canvas blocker and a list whose rows carry
 * DropdownOption; those send clicks back to Pick or Hide. The list_ handle doubles as the open
 * state, so Hide must reset it. Value changes go through SetValueWithoutNotify, which also updates
 * the caption.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Dropdown::Clamp(int index) const {
  // With no options the value is 0, which is not a valid index, so readers of options check value_
  // against the size first.
  if (options.empty()) return 0;
  return std::clamp(index, 0, int(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  const int v = Clamp(index);
  // Compared after clamping and before storing: with three options, SetValue(7) picks 2 and stays
  // silent if 2 was already picked.
  const bool changed = v != value_;
  SetValueWithoutNotify(v);
  if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->text = value_ < int(options.size()) ? options[size_t(value_)] : std::string();
}

bool Dropdown::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Dropdown::OnClick(PointerEventData&) {
  // Tested before IsInteractable, so an open list can still be closed after the control is
  // switched off.
  if (isOpen())
    Hide();
  else if (IsInteractable())
    Show();
}

void Dropdown::Pick(int index) {
  // Closes first, so a listener of onValueChanged already sees the dropdown closed.
  Hide();
  SetValue(index);
}

void Dropdown::Show() {
  if (isOpen() || options.empty()) return;
  Canvas* canvas = Canvas::ForObject(gameObject());
  RectTransform* own = RectTransform::Of(gameObject());
  if (!canvas || !own) {
    log::Warning("Dropdown on '{}' is not on a canvas, so it cannot open its list", gameObject().path());
    return;
  }
  World& w = world();
  GameObject& root = canvas->gameObject();
  const Handle<Dropdown> self(this);

  // Last children of the canvas, so the list draws over everything else and a click beside it closes it.
  RectTransform& blocker = RectTransform::CreateObject(w, "Dropdown Blocker", &root);
  blocker.SetAnchors({0, 0}, {1, 1});
  blocker.SetOffsets({0, 0}, {0, 0});
  // The clear image draws nothing; it gives the blocker a graphic that can receive the click.
  blocker.gameObject().AddComponent<Image>().color = Color::Clear();
  blocker.gameObject().AddComponent<DropdownOption>(self, -1);
  blocker_ = blocker.gameObject().handle();

  const float width = own->size().x;
  RectTransform& list = RectTransform::CreateObject(w, "Dropdown List", &root);
  list.SetPivot({0.5f, 1});
  list.SetSize({width, itemHeight * float(options.size())});
  const auto corners = own->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  // The list's pivot is its top centre, so placing it at the middle of the control's bottom edge
  // makes it hang below. World space is used because the two can have different parents.
  list.transform().SetPosition((corners[0] + corners[3]) * 0.5f);
  list.gameObject().AddComponent<Image>().color = listColor;
  list_ = list.gameObject().handle();

  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform& item = RectTransform::CreateObject(w, "Item " + std::to_string(i), &list.gameObject());
    item.SetAnchors({0, 1}, {1, 1});
    item.SetPivot({0.5f, 1});
    item.SetSizeDelta({0, itemHeight});
    // Rows stack down from the list's top edge: at a height of 80, row 2 sits at -160.
    item.SetAnchoredPosition({0, -itemHeight * float(i)});
    item.gameObject().AddComponent<Image>().color = int(i) == value_ ? selectedColor : itemColor;
    item.gameObject().AddComponent<DropdownOption>(self, int(i));

    RectTransform& label = RectTransform::CreateObject(w, "Label", &item.gameObject());
    label.SetAnchors({0, 0}, {1, 1});
    label.SetOffsets({0, 0}, {0, 0});
    label.gameObject().AddComponent<Text>(options[i], fontSize, textColor);
  }
}

void Dropdown::Hide() {
  // Switched off at once, so nothing later in this frame hits the list; freed at the end of the frame.
  for (Handle<GameObject>* part : {&list_, &blocker_}) {
    if (GameObject* o = part->get()) {
      o->SetActive(false);
      o->world().Destroy(*o);
    }
    // Makes isOpen() false right away; on a closed dropdown the whole loop has no effect.
    part->Reset();
  }
}

void Dropdown::Describe(nlohmann::json& out) const {
  out["value"] = value_;
  if (value_ < int(options.size())) out["option"] = options[size_t(value_)];
}

}  // namespace engine
