/*
 * Routes a click on a row or the blocker to the dropdown, if still alive.
 */
#include "engine/ui/DropdownOption.h"

#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownOption::OnClick(PointerEventData&) {
  Dropdown* dropdown = owner.get();
  if (!dropdown) return;
  if (index < 0)
    dropdown->Hide();
  else
    dropdown->Pick(index);
}

}  // namespace engine
