#pragma once
// A component that writes each lifecycle step it receives into a shared log, as "<tag>:<step>", and can run a
// test's own code right after any step.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

namespace engine::test {

using Log = std::vector<std::string>;

class Recorder : public Component {
 public:
  using Hook = std::function<void(Recorder&, std::string_view step)>;

  Recorder(Log& log, std::string tag, Hook hook = {}) : tag(std::move(tag)), hook(std::move(hook)), log_(&log) {}

  void OnCreate() override { Record("create"); }
  void OnFirstFrame() override { Record("first"); }
  void OnFrame() override { Record("frame"); }
  void OnEnabled() override { Record("enabled"); }
  void OnDisabled() override { Record("disabled"); }
  void OnDestroyed() override { Record("destroyed"); }

  std::string tag;
  Hook hook;
  // Free for a test to set between steps; the first-frame step can show what it saw.
  int value = 0;

 private:
  void Record(std::string_view step) {
    log_->push_back(tag + ":" + std::string(step));
    if (hook) hook(*this, step);
  }
  Log* log_;
};

}  // namespace engine::test
