// The wave-file reader on arbitrary bytes: refusals carry a reason, an accepted wave is written and read back
// the same, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "game/game_flow/StageData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto wave = game::StageData::FromText(text, "Stages/fuzz", &error);
  if (!wave) {
    fuzz::Check(!error.empty(), "a refused wave gave no reason");
    return 0;
  }
  const auto written = wave->ToText(&error);
  fuzz::Check(written.has_value(), "an accepted wave could not be written");
  fuzz::Check(game::StageData::FromText(*written, "again") == *wave, "a wave did not read back as written");
  return 0;
}
