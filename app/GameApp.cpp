/*
 * Carries one run from its options to an exit status. Paths, config, input script and output
 * targets are checked before a backend exists, and the scene before the first frame, so bad input
 * ends the run early. Each pass of the loop polls events, settles the frame's delta, delivers
 * scripted input, steps the world and presents it. Afterwards the storage is flushed and the
 * requested dump and screenshot are made.
 */
#include "app/GameApp.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "app/AppConfig.h"
#include "app/Backends.h"
#include "app/QuitSignal.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/backend/headless/SceneDump.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/StorageSystem.h"
#include "game/scenes/GameScenes.h"

namespace app {

namespace fs = std::filesystem;
namespace log = engine::log;

namespace {

// Fails before the run rather than after it, when the output could not be written anyway.
void CheckOutputFolder(const std::optional<fs::path>& file, const char* flag) {
  if (!file) return;
  // A bare name such as "out.json" has an empty parent path, which would fail the folder check;
  // made absolute first, its parent is the current directory.
  fs::path folder = fs::absolute(*file).parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw engine::LoadError(fmt::format("{} {}: the folder '{}' does not exist", flag, file->string(), folder.string()));
  // A real file, made and removed: permission bits say nothing for root or on a read-only file system.
  std::string probe = (folder / ".merge_defense-probe-XXXXXX").string();
  // mkstemp replaces the X's inside probe itself, so the string must be writable, and afterwards
  // it holds the real name that unlink needs.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0)
    throw engine::LoadError(fmt::format("{} {}: the folder '{}' cannot be written: {}", flag, file->string(),
                                        folder.string(), std::strerror(errno)));
  ::close(fd);
  ::unlink(probe.c_str());
  // The probe only proves that the folder takes new files; a target that is itself a folder would
  // still pass it.
  if (fs::is_directory(*file, ec))
    throw engine::LoadError(
        fmt::format("{} {}: it is a folder, so no file can be written there", flag, file->string()));
}

bool WriteSceneDump(const engine::World& world, const fs::path& file) {
  std::string error;
  // nlohmann writes a stray NaN as null, which keeps the rest of the dump readable.
  if (!engine::AtomicFile::Write(file, engine::SceneDump::Build(world).dump(2) + "\n", &error)) {
    log::Error("--dump-scene: {}", error);
    return false;
  }
  return true;
}

}  // namespace

int GameApp::Run() {
  engine::Paths paths;
  AppConfig config;
  std::optional<engine::InputScript> script;
  try {
    paths = engine::Paths::Resolve(options_.dataDir, options_.saveDir);
    config = AppConfig::Load(paths.dataDir);
    // Comes after the config, whose reference size the script loader needs.
    if (options_.inputScript)
      script = engine::InputScript::Load(*options_.inputScript,
                                         glm::vec2(config.referenceWidth, config.referenceHeight));
    CheckOutputFolder(options_.dumpScene, "--dump-scene");
    CheckOutputFolder(options_.screenshot, "--screenshot");
  } catch (const engine::LoadError& e) {
    log::Error("{}", e.what());
    return 2;
  }

  std::unique_ptr<engine::AppBackend> backend = CreateBackend(options_.headless, config);
  if (!backend) return 2;
  // A signal that arrives while the scene loads skips the loop but still reaches the flush and the
  // outputs below. Windowed runs install no handlers here, so QuitSignalled stays false for them.
  if (options_.headless) InstallQuitSignalHandlers();

  // Declared after the backend so the world, whose systems may use the backend's parts, goes first.
  engine::World world;
  world.time.targetFrameRate = config.targetFrameRate;
  // Seeded before the systems and the scene are set up, so random draws made from world.random
  // during set-up follow --seed too.
  if (options_.seed) world.random.Seed(*options_.seed);
  auto& storage = world.AddSystem<engine::StorageSystem>(paths);
  backend->Attach(world);
  game::RegisterGameScenes(world);

  const std::string scene = options_.scene.value_or(world.firstScene());
  if (!world.HasScene(scene)) {
    log::Error("--scene: there is no scene named '{}'", scene);
    return 2;
  }
  try {
    world.LoadSceneNow(scene);
  } catch (const engine::LoadError& e) {
    log::Error("{}", e.what());
    return 2;
  }
  log::Info("Started scene '{}' ({}, {} x {}); data '{}', saves '{}'", scene,
            options_.headless ? "headless" : "window", world.screen.width, world.screen.height,
            paths.dataDir.string(), paths.persistentDir.string());

  while (!world.quitRequested() && !QuitSignalled() && (!options_.frames || world.time.frame < *options_.frames)) {
    backend->PollEvents(world);
    // Polling may have asked to quit; without this check one more frame would be stepped and
    // presented.
    if (world.quitRequested()) break;
    // Called even when the fixed step replaces its result, because the window backend does its
    // waiting for the next frame in here.
    double delta = backend->NextFrameDelta(world);
    if (options_.fixedDt) delta = engine::HeadlessBackend::kFrameSeconds;
    // The time passed is the one this step will reach, so input due within the frame arrives
    // before the step that should see it: at 2.0 s with a 1/60 s delta, that is about 2.017 s.
    if (script) script->DeliverDue(world, world.time.realTime + delta);
    world.Step(delta);
    backend->Present(world);
  }

  // From here the status can only go from 0 to 2, and a failure does not stop the remaining exit
  // work.
  int status = world.fatalError().empty() ? 0 : 2;
  if (!storage.Flush()) status = 2;
  if (options_.dumpScene && !WriteSceneDump(world, *options_.dumpScene)) status = 2;
  if (options_.screenshot) {
    std::string error;
    // A failed screenshot is only a warning and leaves the status alone, while a failed flush or
    // dump makes it 2.
    if (!backend->SaveScreenshot(*options_.screenshot, &error))
      log::Warning("--screenshot {}: not written: {}", options_.screenshot->string(), error);
  }
  log::Info("Quit after {} frames ({:.2f} s)", world.time.frame, world.time.realTime);
  return status;
}

}  // namespace app
