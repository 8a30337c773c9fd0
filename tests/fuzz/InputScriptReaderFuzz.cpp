// The input-script reader on arbitrary bytes: a LoadError naming the line, or events in time order on the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/LoadError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::InputScript script = engine::InputScript::Parse(text, "script.txt", {1080, 1920});
    double last = 0;
    for (const auto& event : script.events()) {
      fuzz::Check(event.at >= last, "events out of time order");
      fuzz::Check(event.position.x >= 0 && event.position.x <= 1080 && event.position.y >= 0 &&
                      event.position.y <= 1920,
                  "a point off the reference screen");
      last = event.at;
    }
  } catch (const engine::LoadError&) {
  }
  return 0;
}
