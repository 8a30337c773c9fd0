#pragma once
// Draws frames with SDL's software renderer onto a surface in memory: no window, no GPU, and the same pixels on
// every run, so screenshots can be compared byte for byte. Used by the headless backend, image tests and benches.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlSession.h"
#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlDrawer;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height, std::filesystem::path fontDir = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False (with the reason) when SDL could not give a surface or renderer; drawing then does nothing.
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Clears to `clear`, then draws the list.
  void Draw(const DrawList& list, Color clear);
  // The last drawn frame as PNG; false with the reason in `error` when it cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string* error) const;
  // The last drawn frame, 0xRRGGBBAA per pixel, row by row from the top.
  std::vector<uint32_t> Pixels() const;
  uint32_t PixelAt(int x, int y) const;

  SdlDrawer& drawer() { return *drawer_; }

 private:
  SDL_Surface* ReadBack() const;

  int width_, height_;
  SdlSession session_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::string error_;
};

}  // namespace engine
