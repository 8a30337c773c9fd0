#pragma once
// A resizable, high-DPI aware window showing the game area at its fixed proportions, letterboxed. The mouse is
// the one pointer, mapped into game-area pixels; keys and typed text go to the world's input; losing focus or
// being minimised pauses the app, closing the window quits. Frames are paced to the world's target frame rate.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlSession.h"
#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Input.h"

namespace engine {

class OffscreenRenderer;
class SdlDrawer;

class SdlWindowBackend final : public AppBackend {
  struct Key {};

 public:
  static std::unique_ptr<SdlWindowBackend> Open(const WindowOptions& options, std::string& error);

  SdlWindowBackend(Key, const WindowOptions& options);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  void Attach(World& world) override;
  void PollEvents(World& world) override;
  double NextFrameDelta(World& world) override;
  void Present(World& world) override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override;

  SDL_Window* window() const { return window_; }
  // The game area inside the window's drawable pixels.
  SDL_Rect gameArea() const { return area_; }
  // A point in window coordinates (SDL's mouse coordinates) as a game-area pixel.
  glm::vec2 ToGameArea(int windowX, int windowY) const;
  static engine::Key KeyOf(SDL_Keycode key);

 private:
  void UpdateArea(World* world);
  void Handle(const SDL_Event& event, World& world);

  WindowOptions options_;
  SdlSession session_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::unique_ptr<OffscreenRenderer> screenshots_;
  World* world_ = nullptr;  // the attached world; it outlives the frames this backend runs
  SDL_Rect area_{0, 0, 0, 0};
  float pixelsPerPoint_ = 1;
  uint64_t lastFrame_ = 0;
  bool pointerDown_ = false;
};

}  // namespace engine
