// The save reader on arbitrary bytes: it may refuse them, never crash; what it accepts survives a save and a load.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/storage/Json.h"
#include "game/save/PlayerData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const game::PlayerData read = game::PlayerData::FromJson(engine::Json::Parse(text, "playerData.json"));
    const auto written = engine::Json::Dump(read.ToJson());
    fuzz::Check(written.has_value(), "an accepted save could not be written");
    fuzz::Check(game::PlayerData::FromJson(engine::Json::Parse(*written, "again")) == read,
                "a save did not read back as written");
  } catch (const engine::LoadError&) {
  }
  return 0;
}
