// One frame of tween updates for a busy board: the goal is well under 100 µs for 1,000 tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

struct Board {
  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>();
  std::vector<GameObject*> objects;

  explicit Board(int count) {
    log::SetConsoleEnabled(false);
    world.time.delta = world.time.realDelta = 1.f / 60;
    GameObject& root = world.CreateObject("Board");
    for (int i = 0; i < count; ++i) objects.push_back(&world.CreateObject("Item", &root));
  }
};

// The tween machinery alone: a float property per tween, behind a getter and a setter.
void BM_TweenUpdate_Floats(benchmark::State& state) {
  Board board(int(state.range(0)));
  std::vector<float> values(board.objects.size());
  for (size_t i = 0; i < board.objects.size(); ++i) {
    float* v = &values[i];
    Tweens::Float(*board.objects[i], [v] { return *v; }, [v](float x) { *v = x; }, 1, 1)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) board.tweens.AfterFrame(board.world);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate_Floats)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Endless world moves of children of one root: each write turns a world position into the parent's space.
void BM_TweenUpdate_Moves(benchmark::State& state) {
  Board board(int(state.range(0)));
  for (GameObject* o : board.objects)
    Tweens::Move(o->transform(), {10, 5, 0}, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  for (auto _ : state) board.tweens.AfterFrame(board.world);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate_Moves)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What a board does: moves, punches, rotations, float properties and small sequences, a quarter each.
void BM_TweenUpdate_Mixed(benchmark::State& state) {
  Board board(int(state.range(0)));
  std::vector<std::unique_ptr<float>> values;
  for (size_t i = 0; i < board.objects.size(); ++i) {
    Transform& t = board.objects[i]->transform();
    switch (i % 4) {
      case 0: Tweens::MoveLocal(t, {3, 2, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::PunchScale(t, glm::vec3(0.2f), 0.4f).SetLoops(-1); break;
      case 2: Tweens::Rotate(t, {0, 0, 720}, 2, RotateMode::FastBeyond360).SetLoops(-1); break;
      case 3: {
        values.push_back(std::make_unique<float>(0));
        float* v = values.back().get();
        Tweens::NewSequence(*board.objects[i])
            .Append(Tweens::Float(*board.objects[i], [v] { return *v; }, [v](float x) { *v = x; }, 1, 0.3f))
            .AppendInterval(0.1f)
            .Append(Tweens::Scale(t, 1.2f, 0.2f).SetEase(Ease::OutBack))
            .SetLoops(-1);
        break;
      }
    }
  }
  for (auto _ : state) board.tweens.AfterFrame(board.world);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate_Mixed)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Tweens that end and are replaced every frame, as merges and pickups do.
void BM_TweenChurn(benchmark::State& state) {
  Board board(int(state.range(0)));
  size_t next = 0;
  for (GameObject* o : board.objects) Tweens::Scale(o->transform(), 1.1f, 0.25f);
  for (auto _ : state) {
    // About one in fifteen replaced per frame keeps the count steady for 0.25 s tweens.
    for (int k = 0; k < int(state.range(0)) / 15; ++k) {
      GameObject& o = *board.objects[next++ % board.objects.size()];
      Tweens::Kill(o.transform());
      Tweens::Scale(o.transform(), 1.1f, 0.25f);
    }
    board.tweens.AfterFrame(board.world);
  }
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

