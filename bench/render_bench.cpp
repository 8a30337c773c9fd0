// Frames drawn offscreen with the software renderer at 540 x 960. First the real battle scene as it plays, heavy and
// idle (median and p95 of the drawing); then fixed synthetic lists that isolate one cost each: 40 item tiles with
// labels, 60 enemies with HP bars, 100 particles and 30 text labels. Set MD_RENDER_BENCH_PNG to a path to see the
// frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "HeavyBattle.h"

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

struct Pictures {
  SpriteRef tile = SpritePainter(96, 96)
                       .Shadow(Shape::RoundedRect({4, 6}, {92, 94}, 14), {0, 2}, 4, Color::Black().WithAlpha(0.4f))
                       .Fill(Shape::RoundedRect({4, 4}, {92, 92}, 14),
                             Paint::Linear({0, 4}, {0, 92}, Color::Rgb(0x4a6fa5), Color::Rgb(0x2b4570)))
                       .Stroke(Shape::RoundedRect({4, 4}, {92, 92}, 14), 3, Color::Rgb(0x9fc3ff))
                       .Build("tile");
  SpriteRef icon = SpritePainter(64, 64)
                       .Fill(Shape::Star({32, 33}, 28, 12), Color::Rgb(0xffd54a))
                       .Stroke(Shape::Star({32, 33}, 28, 12), 2, Color::Rgb(0xa8741a))
                       .Build("icon");
  SpriteRef enemy = SpritePainter(64, 64)
                        .Fill(Shape::Circle({32, 34}, 26), Paint::Radial({26, 26}, 34, Color::Rgb(0xff8a80),
                                                                         Color::Rgb(0xb71c1c)))
                        .Fill(Shape::Circle({24, 28}, 5), Color::White())
                        .Fill(Shape::Circle({40, 28}, 5), Color::White())
                        .Build("enemy", {0.5f, 0.f});
  SpriteRef spark = SpritePainter::SoftDot();
};

Quad Box(glm::vec2 topLeft, glm::vec2 size) {
  return {topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size, topLeft + glm::vec2(0, size.y)};
}

DrawText Label(std::string text, glm::vec2 topLeft, glm::vec2 size, float px, bool bold = false) {
  DrawText t;
  t.text = std::move(text);
  t.box = Box(topLeft, size);
  t.pixelSize = px;
  t.color = Color::White();
  t.bold = bold;
  return t;
}

DrawList BattleFrame(const Pictures& art) {
  DrawList list;
  // Enemies on the field, each with an HP bar (back and fill).
  for (int i = 0; i < 60; ++i) {
    const glm::vec2 at(30.f + float(i % 10) * 50.f, 60.f + float(i / 10) * 60.f);
    list.Add(DrawQuad{Box(at, {44, 44}), art.enemy, Color::White()});
    list.Rect(at + glm::vec2(2, -8), {40, 5}, Color::Rgb(0x202020));
    list.Rect(at + glm::vec2(2, -8), {40.f * float(1 + i % 4) / 4.f, 5}, Color::Rgb(0x4caf50));
  }
  // Sparks.
  for (int i = 0; i < 100; ++i) {
    const glm::vec2 c(float((i * 37) % kWidth), 100.f + float((i * 53) % 300));
    list.Add(DrawQuad{Box(c - 6.f, {12, 12}), art.spark, Color::Rgb(0xffe082)});
  }
  // The board: 40 tiles with an icon and a level label.
  for (int i = 0; i < 40; ++i) {
    const glm::vec2 at(14.f + float(i % 5) * 104.f, 470.f + float(i / 5) * 58.f);
    list.Add(DrawQuad{Box(at, {96, 54}), art.tile, Color::White()});
    list.Add(DrawQuad{Box(at + glm::vec2(4, 4), {46, 46}), art.icon, Color::White()});
    list.Add(Label("Lv." + std::to_string(1 + i % 9), at + glm::vec2(48, 0), {48, 54}, 18, true));
  }
  // HUD labels, Korean and numbers.
  for (int i = 0; i < 30; ++i)
    list.Add(Label(i % 2 ? "골드 " + std::to_string(1200 + i * 7) : "웨이브 " + std::to_string(i) + " ★",
                   {float(i % 3) * 180.f, float(i / 3) * 40.f}, {180, 40}, 20));
  return list;
}

// The real battle scene as it plays, drawn by the software renderer at 540 x 960: every frame a new one (enemies
// nearer, bullets and their particle tails moving, pickups flying), as a window with the software renderer draws
// it. Only the drawing is timed; the step that changes the frame is not.
void DrawRealFrames(benchmark::State& state, bench::HeavyBattle& battle, bool busy) {
  OffscreenRenderer screen(kWidth, kHeight);
  if (!screen.ok()) {
    state.SkipWithError(screen.error().c_str());
    return;
  }
  RenderSystem& render = RenderSystem::Of(battle.world());
  if (busy) battle.FillField();
  for (int i = 0; i < 30; ++i) {  // past the bars' fill and the first shots; the caches warm as in a running game
    if (busy) battle.KeepBusy();
    battle.Step();
    screen.Draw(render.BuildFrame(battle.world()), render.clearColor.WithAlpha(1));
  }
  if (const char* png = std::getenv("MD_RENDER_BENCH_PNG")) {
    std::string error;
    if (!screen.SavePng(png, &error)) state.SkipWithError(error.c_str());
  }
  bench::FrameTimes times;
  double commands = 0;
  for (auto _ : state) {
    if (busy) battle.KeepBusy();
    battle.Step();
    const DrawList& frame = render.BuildFrame(battle.world());
    commands += double(frame.size());
    const auto start = bench::FrameTimes::Clock::now();
    screen.Draw(frame, render.clearColor.WithAlpha(1));
    const auto took = bench::FrameTimes::Clock::now() - start;
    times.Add(took);
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
  times.Report(state);
  state.counters["commands"] = commands / double(std::max<int64_t>(1, state.iterations()));
  state.counters["cachedSprites"] = double(screen.drawer().scaledSpriteCount());
  state.counters["cachedMB"] = double(screen.drawer().scaledSpritePixels()) * 4 / 1e6;
}

// The busiest field: 60 enemies, 30 merge bullets with tails, 50 pickups, a full board (goal: median under 6 ms,
// p95 under 10 ms).
void BM_DrawRealBattle(benchmark::State& state) {
  bench::HeavyBattle battle("render-heavy");
  DrawRealFrames(state, battle, true);
}
BENCHMARK(BM_DrawRealBattle)->Unit(benchmark::kMillisecond)->UseManualTime();

// The field between waves: the turret, the ground and the HUD, an empty board (goal: under 2 ms).
void BM_DrawIdleField(benchmark::State& state) {
  bench::HeavyBattle battle("render-idle", 0, 0);
  DrawRealFrames(state, battle, false);
}
BENCHMARK(BM_DrawIdleField)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawBattleFrame(benchmark::State& state) {
  OffscreenRenderer screen(kWidth, kHeight);
  if (!screen.ok()) {
    state.SkipWithError(screen.error().c_str());
    return;
  }
  const Pictures art;
  const DrawList frame = BattleFrame(art);
  screen.Draw(frame, Color::Rgb(0x101820));  // fills the texture and text caches, as a running game has
  if (const char* png = std::getenv("MD_RENDER_BENCH_PNG")) {
    std::string error;
    if (!screen.SavePng(png, &error)) state.SkipWithError(error.c_str());
  }
  for (auto _ : state) screen.Draw(frame, Color::Rgb(0x101820));
  state.counters["commands"] = double(frame.size());
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond);

void BM_DrawBattleFrameCold(benchmark::State& state) {
  const Pictures art;
  const DrawList frame = BattleFrame(art);
  for (auto _ : state) {
    // A new renderer each time: every texture and text rendered from scratch, as on the first frame.
    OffscreenRenderer screen(kWidth, kHeight);
    screen.Draw(frame, Color::Rgb(0x101820));
  }
}
BENCHMARK(BM_DrawBattleFrameCold)->Unit(benchmark::kMillisecond);

void BM_DrawApproachingEnemies(benchmark::State& state) {
  // Hard on the software renderer's resampled sprites: every enemy changes pixel size every frame, over the
  // 40 sizes a wave's enemies pass through as they come near.
  OffscreenRenderer screen(kWidth, kHeight);
  if (!screen.ok()) {
    state.SkipWithError(screen.error().c_str());
    return;
  }
  const Pictures art;
  int frame = 0;
  for (auto _ : state) {
    DrawList list;
    for (int i = 0; i < 60; ++i) {
      const float size = 30.f + float((frame + i) % 40);
      const glm::vec2 at(30.f + float(i % 10) * 50.f, 60.f + float(i / 10) * 70.f);
      list.Add(DrawQuad{Box(at, {size, size}), art.enemy, Color::White()});
      list.Rect(at + glm::vec2(2, -8), {size, 5}, Color::Rgb(0x4caf50));
    }
    screen.Draw(list, Color::Rgb(0x101820));
    ++frame;
  }
}
BENCHMARK(BM_DrawApproachingEnemies)->Unit(benchmark::kMillisecond);

void BM_BuildWorldFrame(benchmark::State& state) {
  // The render system's part: collect, sort far to near and project 60 billboards and 100 particles.
  World world;
  world.screen = {kWidth, kHeight};
  world.CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0, 3, -10});
  const Pictures art;
  for (int i = 0; i < 60; ++i) {
    auto& s = world.CreateObject("Enemy").AddComponent<SpriteRenderer>();
    s.sprite = art.enemy;
    s.transform().SetPosition({float(i % 10) - 5.f, 0, float(i / 10) * 3.f});
  }
  auto& sparks = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
  sparks.burstCount = 100;
  sparks.lifetimeMin = sparks.lifetimeMax = 1000;
  sparks.Play();
  RenderSystem& render = RenderSystem::Of(world);
  for (auto _ : state) benchmark::DoNotOptimize(render.BuildFrame(world).size());
}
BENCHMARK(BM_BuildWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
