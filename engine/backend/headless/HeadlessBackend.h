#pragma once
// Runs a world with no window and no sound card: a fixed 1/60 s clock, a screen of the size asked for, input only
// from a script or a test. Drawing and screenshots go through Present and SaveScreenshot.
#include <memory>

#include "engine/platform/AppBackend.h"

namespace engine {

class OffscreenRenderer;

struct HeadlessOptions {
  int width = 540;
  int height = 960;
};

class HeadlessBackend : public AppBackend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessBackend(HeadlessOptions options = {});
  ~HeadlessBackend() override;

  void Attach(World& world) override;
  // Nothing arrives from outside; scripted input is pushed by whoever runs the world.
  void PollEvents(World&) override {}
  double NextFrameDelta(World&) override { return kFrameSeconds; }
  // Only notes the world: no one sees a headless frame, so its draw list is built when a screenshot asks for it.
  void Present(World& world) override;
  // Builds and draws the last presented frame with the software renderer: the same frame gives the same bytes
  // every run.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override;

  const HeadlessOptions& options() const { return options_; }

 private:
  HeadlessOptions options_;
  World* presented_ = nullptr;  // as of the last Present; the world outlives the run
  std::unique_ptr<OffscreenRenderer> screen_;
};

}  // namespace engine
