#pragma once
// Holds SDL, SDL_ttf and SDL_image open for as long as something draws with them. SDL and SDL_ttf count their
// own initialisations, so any number of sessions may overlap (a window and an offscreen screenshot renderer).
#include <cstdint>
#include <string>

namespace engine {

class SdlSession {
 public:
  // `subsystems`: SDL_INIT_* flags (0 for drawing on a surface only). Check ok() before using SDL.
  explicit SdlSession(uint32_t subsystems = 0);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  uint32_t subsystems_ = 0;
  bool ttf_ = false;
  std::string error_;
};

}  // namespace engine
