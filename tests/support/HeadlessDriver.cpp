/*
 * Runs a world in fixed frames on temporary copies of the data and save folders, so tests can act
 * and then look at the result. The constructor prepares the folders before it creates the world,
 * adds storage and attaches the backend. Pointer, key and text helpers queue input and then go
 * through Step, the one place where a frame advances. Lookups read the scene between frames and
 * throw with details when something expected is not there.
 */
#include "support/HeadlessDriver.h"

#include <cmath>
#include <fstream>

#include "engine/backend/headless/SceneDump.h"

namespace test {

namespace fs = std::filesystem;

namespace {

// A missing source is reported with its role and path, as in "data folder '...' is not a folder".
// Later copy errors throw from the filesystem library.
void CopyFolder(const fs::path& from, const fs::path& to, const char* what) {
  std::error_code ec;
  if (!fs::is_directory(from, ec))
    throw std::runtime_error(std::string(what) + " '" + from.string() + "' is not a folder");
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The guide's authored start step set to 0; data without a guide table is left as it is.
void TurnOffGuide(const fs::path& dataDir) {
  const fs::path file = dataDir / "guide.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  // The ordered type keeps the keys in their authored order when the table is written back.
  nlohmann::ordered_json guide;
  try {
    // The stream lives only inside the try block, so it is closed before the same file is opened
    // for writing below.
    std::ifstream in(file);
    guide = nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::json::exception&) {
    return;  // a test's broken table: the scene reports it
  }
  // A table of another shape, such as an array, has no string keys and is left for the scene to
  // judge.
  if (!guide.is_object()) return;
  guide["startStep"] = 0;
  std::ofstream(file) << guide.dump(2) << "\n";
}

}  // namespace

HeadlessDriver::HeadlessDriver(DriverOptions options)
    : options_(std::move(options)), temp_("md-driver"), backend_(options_.screen) {
  dataDir_ = temp_.path() / "data";
  saveDir_ = temp_.path() / "save";
  CopyFolder(options_.dataDir.empty() ? SourceDataDir() : options_.dataDir, dataDir_, "data folder");
  // Changes the copy only, and before the world exists, so the scene's first read already sees
  // step 0.
  if (!options_.firstRunGuide) TurnOffGuide(dataDir_);
  if (!options_.initialSaveDir.empty())
    CopyFolder(options_.initialSaveDir, saveDir_, "initial save folder");
  else
    fs::create_directories(saveDir_);
  if (!options_.console) engine::log::SetConsoleEnabled(false);

  world_ = std::make_unique<engine::World>();
  // Seeded before any scene is built, so random draws during the build repeat from run to run as
  // well.
  world_->random.Seed(options_.seed);
  storage_ = &world_->AddSystem<engine::StorageSystem>(engine::Paths{dataDir_, saveDir_});
  // Tests read a save the moment the game makes it, so here each write ends before the call that asked for it.
  storage_->writer().SetWriteThrough(true);
  backend_.Attach(*world_);
}

HeadlessDriver::~HeadlessDriver() {
  // The world writes its settings as it goes, so it must go before the folders do.
  world_.reset();
  // The console comes back only after the world is gone, so lines logged during its teardown are
  // not printed. It must be restored because the setting is not tied to this driver.
  if (!options_.console) engine::log::SetConsoleEnabled(true);
}

fs::path HeadlessDriver::SourceDataDir() { return fs::path(MD_SOURCE_DATA_DIR); }

void HeadlessDriver::LoadScene(std::string_view name) { world_->LoadSceneNow(name); }

// The order matters: scripted events are due up to the time this frame will reach, realTime plus
// delta, and must be queued before the world steps to count in this frame. Presenting comes last,
// so it shows the finished frame.
void HeadlessDriver::Step() {
  backend_.PollEvents(*world_);
  const double delta = backend_.NextFrameDelta(*world_);
  if (script_) script_->DeliverDue(*world_, world_->time.realTime + delta);
  world_->Step(delta);
  backend_.Present(*world_);
}

void HeadlessDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 are stepped. Zero or a negative time
// steps none.
void HeadlessDriver::Seconds(double seconds) {
  // The slack keeps 0.5 s at 30 frames rather than 31 despite rounding in the division.
  Frames(int(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

void HeadlessDriver::UseInputScript(engine::InputScript script) { script_ = std::move(script); }

// Scales each axis on its own: on a 540 x 960 screen, reference point 540, 1500 becomes 270, 750.
glm::vec2 HeadlessDriver::ToScreen(RefPoint point) const {
  return {point.x * float(world_->screen.width) / options_.referenceSize.x,
          point.y * float(world_->screen.height) / options_.referenceSize.y};
}

void HeadlessDriver::Push(engine::PointerAction action, glm::vec2 screen) {
  world_->input.PushPointer(action, screen);
  Step();
}

void HeadlessDriver::Press(glm::vec2 screen) { Push(engine::PointerAction::Press, screen); }
void HeadlessDriver::MoveTo(glm::vec2 screen) { Push(engine::PointerAction::Move, screen); }
void HeadlessDriver::Release() { Push(engine::PointerAction::Release, world_->input.pointerPosition()); }
void HeadlessDriver::Release(glm::vec2 screen) { Push(engine::PointerAction::Release, screen); }

// The press gets a frame of its own before the release, so the world sees the two as separate
// steps.
void HeadlessDriver::Tap(glm::vec2 screen) {
  Press(screen);
  Release(screen);
}

// Counting from 1 makes the last move land on the end point: from x 100 to 200 with 10 moves, they
// go 110, 120 and on to 200. With 0 moves the loop is skipped, so nothing divides by zero and only
// press and release remain.
void HeadlessDriver::Drag(glm::vec2 from, glm::vec2 to, int moves) {
  Press(from);
  for (int i = 1; i <= moves; ++i) MoveTo(from + (to - from) * (float(i) / float(moves)));
  Release(to);
}

// Both events are queued before the single step. To hold a key over several frames, use KeyDown
// and KeyUp instead.
void HeadlessDriver::TapKey(engine::Key key) {
  world_->input.PushKey(key, true);
  world_->input.PushKey(key, false);
  Step();
}

void HeadlessDriver::KeyDown(engine::Key key) {
  world_->input.PushKey(key, true);
  Step();
}

void HeadlessDriver::KeyUp(engine::Key key) {
  world_->input.PushKey(key, false);
  Step();
}

void HeadlessDriver::TypeText(std::string_view utf8) {
  world_->input.PushText(utf8);
  Step();
}

engine::GameObject* HeadlessDriver::Find(std::string_view path) const { return world_->FindByPath(path); }

// The message lists every path in the scene, so a misspelt or moved object can be found from the
// test output alone.
engine::GameObject& HeadlessDriver::Get(std::string_view path) const {
  if (engine::GameObject* object = Find(path)) return *object;
  std::string message = "no object at '" + std::string(path) + "' in scene '" + world_->sceneName() + "'; it has:";
  for (const std::string& p : ObjectPaths()) message += "\n  " + p;
  throw std::runtime_error(message);
}

nlohmann::json HeadlessDriver::Describe(std::string_view path) const { return engine::SceneDump::Describe(Get(path)); }

// Throws both when there is no object at the path and when it describes no string as its text; the
// second message includes the full description.
std::string HeadlessDriver::Text(std::string_view path) const {
  nlohmann::json described = Describe(path);
  auto text = described.find("text");
  if (text == described.end() || !text->is_string())
    throw std::runtime_error("'" + std::string(path) + "' shows no text: " + described.dump());
  return text->get<std::string>();
}

std::vector<std::string> HeadlessDriver::ObjectPaths() const {
  std::vector<std::string> paths;
  world_->ForEachObject([&](engine::GameObject& object) { paths.push_back(object.path()); });
  return paths;
}

// Filters the captured lines, so errors are found even while console output is off.
std::vector<std::string> HeadlessDriver::Errors() const {
  std::vector<std::string> errors;
  for (const engine::LogLine& line : capture_.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

}  // namespace test
