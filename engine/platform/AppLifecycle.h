#pragma once
// Turns window events into the app pause the game sees (World::SetAppPaused): minimised or hidden is a phone app
// sent to the background. Losing focus pauses only when asked, since on a desktop the player often clicks
// elsewhere while the game should go on. The window backend owns one and feeds it events.
namespace engine {

class World;

class AppLifecycle {
 public:
  explicit AppLifecycle(World& world, bool pauseOnFocusLoss = false)
      : world_(world), pauseOnFocusLoss_(pauseOnFocusLoss) {}

  void SetMinimized(bool minimized);
  void SetFocused(bool focused);

 private:
  void Apply();

  World& world_;
  bool pauseOnFocusLoss_;
  bool minimized_ = false;
  bool focused_ = true;
};

}  // namespace engine
