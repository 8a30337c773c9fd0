#pragma once
// Runs a world the way the game runs headless, for tests: fixed 1/60 s frames, a seeded random source, a copy of
// the data folder and an empty save folder (both removed afterwards), and every log line captured instead of
// printed. Pointer helpers push one event and step one frame, so what it did can be checked right after.
//
//   #include "support/HeadlessDriver.h"
//   test::HeadlessDriver driver;
//   game::RegisterGameScenes(driver.world());
//   driver.LoadScene("SampleScene");
//   driver.Tap(test::RefPoint{540, 1500});
//   EXPECT_EQ(driver.Text("Canvas/Gold/Label"), "120");
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/StorageSystem.h"

namespace test {

// A point in reference pixels: 1080 x 1920, origin top-left, whatever the screen size.
struct RefPoint {
  float x = 0;
  float y = 0;
};

struct DriverOptions {
  // Copied before the world starts, so a test may change or break its copy. Empty: the game's own data folder.
  std::filesystem::path dataDir;
  // Copied into the save folder before the world starts, to begin from a given save. Empty: no saves.
  std::filesystem::path initialSaveDir;
  uint64_t seed = 12345;
  engine::HeadlessOptions screen;
  glm::vec2 referenceSize{1080, 1920};
  // Also print log lines, for debugging a test.
  bool console = false;
  // Run the first-run guide of a game without a save, as a player's first start does. Off, the copy of the data
  // starts the guide at step 0 (none), so a test has the board and the battle to itself.
  bool firstRunGuide = false;
};

class HeadlessDriver {
 public:
  static constexpr double kFrameSeconds = engine::HeadlessBackend::kFrameSeconds;

  explicit HeadlessDriver(DriverOptions options = {});
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // The authored data folder of the source tree.
  static std::filesystem::path SourceDataDir();

  engine::World& world() { return *world_; }
  engine::StorageSystem& storage() { return *storage_; }
  engine::HeadlessBackend& backend() { return backend_; }
  const engine::log::Capture& log() const { return capture_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& saveDir() const { return saveDir_; }

  // Builds a registered scene now; a LoadError reaches the test.
  void LoadScene(std::string_view name);

  // Steps frames of 1/60 s; a scripted input delivers its due events before each.
  void Frames(int count);
  // Steps until at least `seconds` have passed.
  void Seconds(double seconds);
  // Events of the script are delivered by real time from now on, as the app does with --input-script.
  void UseInputScript(engine::InputScript script);

  // The pointer, at screen pixels or reference points. Each call steps one frame.
  glm::vec2 ToScreen(RefPoint point) const;
  void Press(glm::vec2 screen);
  void Press(RefPoint point) { Press(ToScreen(point)); }
  void MoveTo(glm::vec2 screen);
  void MoveTo(RefPoint point) { MoveTo(ToScreen(point)); }
  // Where the pointer is now.
  void Release();
  void Release(glm::vec2 screen);
  void Release(RefPoint point) { Release(ToScreen(point)); }
  // Press, then release at the same point: two frames.
  void Tap(glm::vec2 screen);
  void Tap(RefPoint point) { Tap(ToScreen(point)); }
  // Press at `from`, `moves` evenly spaced moves ending at `to`, release there: moves + 2 frames.
  void Drag(glm::vec2 from, glm::vec2 to, int moves = 10);
  void Drag(RefPoint from, RefPoint to, int moves = 10) { Drag(ToScreen(from), ToScreen(to), moves); }

  // Keys and text; each call steps one frame. TapKey presses and releases within that frame.
  void TapKey(engine::Key key);
  void KeyDown(engine::Key key);
  void KeyUp(engine::Key key);
  void TypeText(std::string_view utf8);

  // Scene objects by path of names from a root ("Canvas/Board/Slot1"), inactive ones included.
  engine::GameObject* Find(std::string_view path) const;
  // Throws std::runtime_error naming the path when there is no such object, which fails the test.
  engine::GameObject& Get(std::string_view path) const;
  template <typename T>
  T& Get(std::string_view path) const;
  bool IsActive(std::string_view path) const { return Get(path).activeInHierarchy(); }
  // What the scene dump says of one object: path, active, and every component's Describe.
  nlohmann::json Describe(std::string_view path) const;
  // The "text" a component of the object describes; throws when none does.
  std::string Text(std::string_view path) const;
  // Every scene path in hierarchy order, for messages when a path was not found.
  std::vector<std::string> ObjectPaths() const;

  // Log lines at error level since the start (or the last ClearLog).
  std::vector<std::string> Errors() const;
  void ClearLog() { capture_.Clear(); }

  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    return backend_.SaveScreenshot(file, error);
  }

 private:
  void Step();
  void Push(engine::PointerAction action, glm::vec2 screen);

  DriverOptions options_;
  TempFolder temp_;
  std::filesystem::path dataDir_;
  std::filesystem::path saveDir_;
  engine::log::Capture capture_;
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::World> world_;
  engine::StorageSystem* storage_ = nullptr;  // owned by the world
  std::optional<engine::InputScript> script_;
};

template <typename T>
T& HeadlessDriver::Get(std::string_view path) const {
  engine::GameObject& object = Get(path);
  T* component = object.GetComponent<T>();
  if (!component)
    throw std::runtime_error("'" + std::string(path) + "' has no " + engine::TypeName(typeid(T)));
  return *component;
}

}  // namespace test
