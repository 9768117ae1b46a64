// Layout and hit testing of a leaderboard-like canvas: a scroll view over 200 rows, each row a
// button with a background, an avatar, an emblem and four labels (about 1,400 elements).
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// Creates a child of parent and returns its RectTransform, so callers reach the object again
// through gameObject() to add graphics and behaviour. With equal anchors, size is the element's
// own size; with stretched anchors, it is added to the span between them.
RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 aMin, Vector2 aMax, Vector2 pos,
                    Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Nests canvas, view, content and rows, with seven RectTransforms per row: 200 rows give 3 + 200 *
// 7 = 1,403.
void BuildLeaderboard(int rows) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Stretched over the canvas, so the negative size leaves the view 80 narrower and 400 shorter
    // than its parent.
    RectTransform* view = Rect(canvas, "scroll", {0, 0}, {1, 1}, {0, 0}, {-80, -400});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = Rect(&view->gameObject(), "content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // Pivot on the top edge: as the content gains height it extends downwards and the first row
    // stays at the top.
    content->pivot = {0.5f, 1};
    auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 12;
    group->padding.top = group->padding.bottom = 16;
    // Content starts with zero height and takes it from its rows: 200 * 140 + 199 * 12 + 2 * 16 =
    // 30,420.
    content->gameObject().AddComponent<ContentSizeFitter>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    for (int i = 0; i < rows; ++i) {
        RectTransform* row = Rect(&content->gameObject(), "row" + std::to_string(i), {0, 1}, {0, 1}, {0, 0}, {0, 140});
        row->gameObject().AddComponent<Image>()->cornerRadius = 24;
        row->gameObject().AddComponent<Button>();
        Rect(&row->gameObject(), "img_icon", {0, 0.5f}, {0, 0.5f}, {130, 0}, {100, 100})
            ->gameObject()
            .AddComponent<Image>();
        Rect(&row->gameObject(), "img_rank", {1, 0.5f}, {1, 0.5f}, {-80, 0}, {90, 90})
            ->gameObject()
            .AddComponent<Image>();
        const char* labels[] = {"text_rankPos", "text_name", "text_level", "text_badge"};
        for (int k = 0; k < 4; ++k) {
            // Offsets run 60, 260, 460, 660: steps of 200 for labels 180 wide leave gaps of 20.
            auto* t = Rect(&row->gameObject(), labels[k], {0, 0.5f}, {0, 0.5f}, {60.f + 200.f * float(k), 0}, {180, 60})
                          ->gameObject()
                          .AddComponent<Text>();
            t->text = "玩家 " + std::to_string(i);
        }
    }
}

void BM_LayoutAndHitTest200Rows(benchmark::State& state) {
    Log::SetStderr(false);
    // A fixed size keeps the layout and the hit points below independent of the machine's screen.
    Screen::SetOverride(Vector2{540, 960});
    Engine engine;
    BuildLeaderboard(200);
    // Runs one whole frame untimed, so building the first layout stays out of the figure.
    engine.Frame(1.0 / 60);
    auto* cs = CanvasSystem::Current();
    auto* scroll = FindObjectOfType<ScrollRect>();
    // Halfway down, rows lie both above and below the view.
    scroll->SetVerticalNormalizedPosition(0.5f);
    int hits = 0;
    for (auto _ : state) {
        cs->Layout();                // the frame's layout pass
        for (int k = 0; k < 4; ++k)  // a press, two moves and a release
            hits += cs->Raycast({270.f, 300.f + 100.f * float(k)}) != nullptr;
        // Keeps the hit count observable, so the raycasts cannot be optimised away.
        benchmark::DoNotOptimize(hits);
    }
    state.counters["elements"] = double(cs->nodes().size());
    // The override outlives this function unless it is cleared.
    Screen::SetOverride(std::nullopt);
}
BENCHMARK(BM_LayoutAndHitTest200Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
