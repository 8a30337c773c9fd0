// Costs of the engine core that every frame pays: the per-frame walk, waiting routines, and spawning copies.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

class Ticking : public Component {
 public:
  void OnFrame() override { ++ticks; }
  uint64_t ticks = 0;
  Handle<GameObject> root;  // a reference into its own template, as spawned enemies keep
};

class Idle : public Component {};

void FillWithTickers(World& world, int count) {
  for (int i = 0; i < count; ++i) world.CreateObject("Ticker").AddComponent<Ticking>();
}

// One frame of a scene of 10,000 objects with one per-frame component each.
void BM_StepTenThousandPerFrameObjects(benchmark::State& state) {
  log::SetConsoleEnabled(false);
  World world;
  FillWithTickers(world, 10000);
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepTenThousandPerFrameObjects)->Unit(benchmark::kMicrosecond);

Routine WaitLong() { co_await WaitSeconds{1e9}; }
Routine TickEveryFrame() {
  for (;;) co_await NextFrame{};
}

// A frame with 10,000 routines; `per_routine` is the cost each one adds to the frame.
void RoutinesFrame(benchmark::State& state, Routine (*body)()) {
  log::SetConsoleEnabled(false);
  World world;
  Idle& host = world.CreateObject("Host").AddComponent<Idle>();
  constexpr int kRoutines = 10000;
  for (int i = 0; i < kRoutines; ++i) host.StartRoutine(body());
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["per_routine"] =
      benchmark::Counter(kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_TenThousandWaitingRoutines(benchmark::State& state) { RoutinesFrame(state, &WaitLong); }
void BM_TenThousandRoutinesResumedEveryFrame(benchmark::State& state) { RoutinesFrame(state, &TickEveryFrame); }
BENCHMARK(BM_TenThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandRoutinesResumedEveryFrame)->Unit(benchmark::kMicrosecond);

// Instantiate a 10-object template (a root and nine parts, each with a per-frame component holding a reference
// to the root), destroy the copy, and run the frame that frees it. state.range(0) live objects share the world.
void BM_InstantiateAndDestroyTenObjectTemplate(benchmark::State& state) {
  log::SetConsoleEnabled(false);
  World world;
  FillWithTickers(world, int(state.range(0)));
  GameObject& enemy = world.CreateTemplate("Enemy");
  enemy.AddComponent<Ticking>().root = enemy;
  for (int i = 0; i < 9; ++i) {
    GameObject& part = world.CreateTemplate("Part", i < 3 ? &enemy : &enemy.child(i % 3));
    part.AddComponent<Ticking>().root = enemy;
  }
  world.Step(kFrame);
  for (auto _ : state) {
    GameObject& copy = world.Instantiate(enemy);
    world.Destroy(copy);
    world.Step(kFrame);
  }
}
BENCHMARK(BM_InstantiateAndDestroyTenObjectTemplate)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The empty frame the spawn benchmark includes, to subtract.
void BM_StepEmptyWorld(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_StepEmptyWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
