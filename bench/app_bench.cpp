// The game executable's own main loop, run in-process with the flags a headless run gets: start-up to the first
// frame (goal: under 120 ms), and a scripted player through the campaign at the fixed step, reported as game
// seconds per wall second (goal: at least 1,500). The player taps the buy button four times a second, the
// arrangement button every ten seconds and the retry button every two (a tap where no button shows does nothing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Log.h"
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
        tap(at, 540, 613);  // retry, when it shows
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
  double wall = 0;
  for (auto _ : state) {
    const double took = run.Play(frames, &script);
    if (took < 0) state.SkipWithError("the game did not end cleanly");
    wall += took;
    state.SetIterationTime(took);
  }
  state.counters["game_s"] = gameSeconds;
  state.counters["speedup"] = wall > 0 ? gameSeconds * double(state.iterations()) / wall : 0;
}
BENCHMARK(BM_ScriptedCampaign)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
