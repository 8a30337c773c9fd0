#include "engine/backend/sdl/SdlSession.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

SdlSession::SdlSession(uint32_t subsystems) {
  if (subsystems != 0) {
    if (SDL_InitSubSystem(subsystems) != 0) {
      error_ = std::string("SDL did not start: ") + SDL_GetError();
      return;
    }
    subsystems_ = subsystems;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("SDL_ttf did not start: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  // PNG writing works without it (SDL_image falls back to its built-in encoder), so a failure is not fatal.
  IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
  if (ttf_) TTF_Quit();
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

}  // namespace engine
