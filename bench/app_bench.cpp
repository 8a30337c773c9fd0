// The game executable's own main loop, run in-process with the flags a headless run gets: start-up to the first
// frame (goal: under 120 ms), and a scripted player through the campaign at the fixed step, reported as game
// seconds per wall second (goal: at least 1,500), with the start-up counted and without. The player taps the buy
// button four times a second, the arrangement button every ten seconds and the retry button every two (a tap where
// no button shows does nothing). Last, the window's frame pacing: the CPU its wait for the next frame costs (goal:
// under 0.2 ms a frame).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scenes/BattleScene.h"

namespace {

namespace fs = std::filesystem;

class Run {
 public:
  Run() : folder_(fs::temp_directory_path() / ("md-app-bench-" + std::to_string(::getpid()))) {
    engine::log::SetConsoleEnabled(false);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~Run() {
    fs::remove_all(folder_);
    engine::log::SetConsoleEnabled(true);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  fs::path Script(double seconds) const {
    const fs::path file = folder_ / "campaign.txt";
    std::ofstream out(file);
    for (int quarter = 2; quarter < int(seconds * 4); ++quarter) {
      const double at = quarter * 0.25;
      auto tap = [&](double when, int x, int y) {
        out << when << " press " << x << ' ' << y << '\n' << when + 0.05 << " release " << x << ' ' << y << '\n';
      };
      if (quarter % 40 == 20)
        tap(at, 120, 1810);  // arrange
      else if (quarter % 8 == 4)
        tap(at, 930, 400);  // retry, when it shows
      else
        tap(at, 540, 1810);  // buy
    }
    return file;
  }

  // Runs the game loop for `frames` frames; the wall seconds it took.
  double Play(uint64_t frames, const fs::path* script) const {
    fs::remove_all(folder_ / "save");
    app::AppOptions options;
    options.headless = true;
    options.fixedDt = true;
    options.frames = frames;
    options.seed = 7;
    options.scene = game::kBattleSceneName;
    options.dataDir = fs::path(MD_DATA_DIR);
    options.saveDir = folder_ / "save";
    if (script) options.inputScript = *script;
    const auto start = std::chrono::steady_clock::now();
    const int status = app::GameApp(options).Run();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? took : -1;
  }

 private:
  fs::path folder_;
};

// From nothing to the first frame stepped and presented, then quit.
void BM_StartToFirstFrame(benchmark::State& state) {
  Run run;
  for (auto _ : state) {
    const double took = run.Play(1, nullptr);
    if (took < 0) state.SkipWithError("the game did not end cleanly");
    state.SetIterationTime(took);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ScriptedCampaign(benchmark::State& state) {
  Run run;
  const double gameSeconds = double(state.range(0));
  const fs::path script = run.Script(gameSeconds);
  const auto frames = uint64_t(gameSeconds * 60);
  double wall = 0, startUp = 0;
  for (auto _ : state) {
    const double took = run.Play(frames, &script);
    if (took < 0) state.SkipWithError("the game did not end cleanly");
    wall += took;
    state.SetIterationTime(took);
    state.PauseTiming();
    startUp += run.Play(1, nullptr);  // to tell the loop's share from the start-up's
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  state.counters["game_s"] = gameSeconds;
  state.counters["speedup"] = wall > 0 ? gameSeconds * runs / wall : 0;
  state.counters["loop_speedup"] = wall > startUp ? gameSeconds * runs / (wall - startUp) : 0;
}
BENCHMARK(BM_ScriptedCampaign)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The window's frame pacing at 60 frames a second with nothing to draw: the CPU time the wait itself takes each
// frame (goal: under 0.2 ms) and how late each frame ends.
void BM_FramePacing(benchmark::State& state) {
  engine::WindowOptions options;
  options.audio = false;
  options.vsync = false;
  std::string error;
  auto window = engine::CreateWindowBackend(options, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World world;
  window->Attach(world);
  window->NextFrameDelta(world);
  auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  double waitingCpu = 0, late = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double before = cpu();
    const double delta = window->NextFrameDelta(world);
    waitingCpu += cpu() - before;
    late += delta - 1.0 / 60;
    ++frames;
  }
  state.counters["wait_cpu_ms"] = waitingCpu / double(frames) * 1000;
  state.counters["late_ms"] = late / double(frames) * 1000;
}
BENCHMARK(BM_FramePacing)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
