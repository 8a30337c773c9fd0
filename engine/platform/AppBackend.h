#pragma once
// What runs a world: a window with a renderer, input and sound, or an offscreen surface with a fixed clock.
#include <filesystem>
#include <string>

namespace engine {

class World;

class AppBackend {
 public:
  virtual ~AppBackend() = default;

  // Sets the world's screen size and adds the systems this backend serves (rendering, audio...).
  virtual void Attach(World& world) = 0;
  // Feeds pointer, keys and text into world.input; reports pause, resume and quit to the world.
  virtual void PollEvents(World& world) = 0;
  // Real seconds the next frame steps: fixed in a headless run, paced to the target frame rate in a window.
  virtual double NextFrameDelta(World& world) = 0;
  // Draws the frame that was just stepped.
  virtual void Present(World& world) = 0;
  // Writes the last presented frame as PNG; false with a reason when it cannot.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace engine
