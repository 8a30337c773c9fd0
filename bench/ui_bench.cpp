// A pointer raycast over 500 UI elements on a camera canvas: 50 panels of 9 tiles (one tile turned, one mirrored,
// as on the merge board), a few labels and buttons. The pointer events make one raycast per press and release.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

struct Board {
  World world;
  Canvas* canvas = nullptr;
  size_t elements = 0;

  Board() {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 4, -12});
    cameraObject.transform().SetEulerAngles({12, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    UiSystem::Install(world);
    canvas = &Canvas::CreateObject(world, "Canvas", CanvasMode::Camera);
    canvas->camera = Handle<Camera>(camera);
    for (int p = 0; p < 50; ++p) {
      RectTransform& panel = Element("Panel", &canvas->gameObject(), {float(p % 5) * 200 - 400, float(p / 5) * 180 - 800},
                                     {190, 170});
      for (int t = 0; t < 9; ++t) {
        RectTransform& tile =
            Element("Tile", &panel.gameObject(), {float(t % 3) * 60 - 60, float(t / 3) * 55 - 55}, {56, 50});
        if (t == 4) tile.transform().SetLocalEulerAngles({0, 30, 0});
        if (t == 8) tile.transform().SetLocalScale({-1, 1, 1});
      }
    }
    while (elements < 500) {
      RectTransform& label = Element("Label", &canvas->gameObject(), {0, 900}, {600, 60});
      label.gameObject().GetComponent<Image>()->raycastTarget = false;
      label.gameObject().AddComponent<Text>("CHAPTER 1-1");
    }
    world.Step(1.0 / 60);
  }

  RectTransform& Element(const char* name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
    RectTransform& rect = RectTransform::CreateObject(world, name, parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    rect.gameObject().AddComponent<Image>();
    ++elements;
    return rect;
  }
};

void BM_RaycastOver500Elements(benchmark::State& state) {
  Board board;
  UiSystem& ui = *board.world.GetSystem<UiSystem>();
  std::vector<RaycastHit> hits;
  // Over a tile near the middle of the board, and over nothing but the canvas.
  const glm::vec2 points[] = {{540, 960}, {60, 100}};
  size_t found = 0, turn = 0;
  // One raycast per iteration, so the time column is the time of one raycast.
  for (auto _ : state) {
    ui.RaycastAll(board.world, points[turn++ & 1], hits);
    found += hits.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["elements"] = double(board.elements);
}
BENCHMARK(BM_RaycastOver500Elements);

void BM_DrawUiOver500Elements(benchmark::State& state) {
  Board board;
  UiSystem& ui = *board.world.GetSystem<UiSystem>();
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    ui.Draw(board.world, list);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_DrawUiOver500Elements);

}  // namespace
