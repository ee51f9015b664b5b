// A menu-sized UI: a scroll list of tiles (image, label, button each). Cost of one frame's
// layout pass and of one pointer hit test, without graphics.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace {

namespace ui = platform::ui;

// Builds a canvas holding a view, whose content object parents the tiles, then runs one frame so
// that the benchmarks below start from a tree that has been through it. The member order matters:
// system is initialised through engine, so engine must be declared first.
struct Menu {
  platform::Engine engine;
  ui::UISystem* system = engine.AddSystem<ui::UISystem>(nullptr, nullptr);
  explicit Menu(int tiles) {
    platform::GameObject* cgo = engine.CreateObject("Canvas");
    cgo->AddComponent<ui::Canvas>();
    cgo->AddComponent<ui::CanvasScaler>();
    auto* view = ui::CreateUIObject(engine, "View", &cgo->transform());
    view->GetComponent<ui::RectTransform>()->Stretch();
    view->AddComponent<ui::Image>();
    auto* content = ui::CreateUIObject(engine, "Content", &view->transform());
    auto* crt = content->GetComponent<ui::RectTransform>();
    // Both anchors sit at y = 1, so the height does not stretch with the view. With the tile sizes
    // below, 100 tiles need 100 * 200 + 99 * 10 = 20,990 units.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    content->AddComponent<ui::VerticalLayoutGroup>()->spacing = 10;
    content->AddComponent<ui::ContentSizeFitter>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content = crt;
    for (int i = 0; i < tiles; ++i) {
      auto* tile = ui::CreateUIObject(engine, "Tile", &content->transform());
      tile->GetComponent<ui::RectTransform>()->sizeDelta = {300, 200};
      tile->AddComponent<ui::Image>();
      tile->AddComponent<ui::Button>();
      auto* label = ui::CreateUIObject(engine, "Label", &tile->transform());
      label->GetComponent<ui::RectTransform>()->Stretch();
      label->AddComponent<ui::Text>()->text = "Level " + std::to_string(i + 1);
    }
    // Run in the constructor, so this first frame stays out of the timed loops.
    engine.Frame(1.0 / 60);
  }
};

void BM_UiLayoutPass(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  // Nothing changes between iterations, so this times repeated passes over an unchanged tree.
  for (auto _ : state) menu.system->Layout(menu.engine);
  // Counts tiles, not passes: 400 tiles over 1,000 iterations report 400,000 items, which makes
  // the two sizes comparable per tile.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayoutPass)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(menu.system->Raycast(menu.engine, {540, 960}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
