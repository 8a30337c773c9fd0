#pragma once
// Closes one of the battle scene's help panels through its own close binding, whatever page it shows and wherever
// its button stands: the okay button of a paged panel, or a plain close button.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "support/HeadlessDriver.h"

namespace test {

inline void CloseHelpPanel(HeadlessDriver& driver, const std::string& panelPath) {
  for (const char* name : {"/OkayButton", "/CloseButton"}) {
    engine::GameObject* object = driver.Find(panelPath + name);
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
      button->onClick.Invoke();
      driver.Frames(1);
      return;
    }
  }
  ADD_FAILURE() << "no close button on " << panelPath;
}

}  // namespace test
