#pragma once
// One row of an open dropdown list (or, with index -1, the blocker behind it that closes the list).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Dropdown;

class DropdownOption final : public Component, public ClickHandler {
 public:
  Handle<Dropdown> owner;
  int index = -1;

  DropdownOption() = default;
  DropdownOption(Handle<Dropdown> owner, int index) : owner(std::move(owner)), index(index) {}

  void OnClick(PointerEventData& data) override;
};

}  // namespace engine
