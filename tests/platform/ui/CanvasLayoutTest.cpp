#include "support/UiFixture.h"

#include "platform/io/Application.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

/// What a layout leaves behind: every recorded element with its map, rectangle and clip, and
/// every rectangle's placement as drawing and game code read it.
struct LaidOut {
    struct Element {
        const GameObject* go;
        Affine2 toScreen;
        Rect rect, clip;
    };
    std::vector<Element> elements;
    struct Placement {
        const RectTransform* rt;
        Vector3 localPosition;
        Vector2 sizeDelta, anchoredPosition;
        Rect cachedRect;
        Affine2 cachedToScreen;
    };
    std::vector<Placement> placements;
};

// Within a thousandth of a unit: a layout worked out again may differ from itself in the last bit
// of a float; a missed change is off by whole units.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-3f; }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(const Rect& a, const Rect& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.width, b.width) && Near(a.height, b.height);
}
bool Same(const Affine2& a, const Affine2& b) {
    return Near(a.Apply({0, 0}), b.Apply({0, 0})) && Near(a.Apply({100, 100}), b.Apply({100, 100}));
}

LaidOut Capture(Engine& engine) {
    LaidOut out;
    for (const CanvasSystem::Node& n : CanvasSystem::Current()->nodes())
        out.elements.push_back({n.go, n.toScreen, n.rect, n.clip});
    for (RectTransform* rt : engine.FindObjectsOfType<RectTransform>())
        out.placements.push_back({rt, rt->transform().localPosition, rt->sizeDelta, rt->anchoredPosition,
                                  rt->cachedRect, rt->cachedToScreen});
    return out;
}

void ExpectSame(const LaidOut& kept, const LaidOut& fresh) {
    // A layout of objects destroyed at the frame's end is forgotten (the next frame lays out
    // before anything reads it): then only the placements it left are compared.
    if (!kept.elements.empty()) ASSERT_EQ(kept.elements.size(), fresh.elements.size());
    else ASSERT_FALSE(CanvasSystem::Current()->nodes().empty());
    for (size_t i = 0; i < std::min(kept.elements.size(), fresh.elements.size()); ++i) {
        const auto &a = kept.elements[i], &b = fresh.elements[i];
        EXPECT_EQ(a.go, b.go) << "element " << i;
        EXPECT_TRUE(Same(a.toScreen, b.toScreen)) << a.go->Path();
        EXPECT_TRUE(Near(a.rect, b.rect)) << a.go->Path();
        EXPECT_TRUE(Near(a.clip, b.clip)) << a.go->Path();
    }
    ASSERT_EQ(kept.placements.size(), fresh.placements.size());
    for (size_t i = 0; i < kept.placements.size(); ++i) {
        const auto &a = kept.placements[i], &b = fresh.placements[i];
        const std::string path = a.rt->gameObject().Path();
        EXPECT_TRUE(Near(a.localPosition, b.localPosition)) << path;
        EXPECT_TRUE(Near(a.sizeDelta, b.sizeDelta)) << path;
        EXPECT_TRUE(Near(a.anchoredPosition, b.anchoredPosition)) << path;
        EXPECT_TRUE(Near(a.cachedRect, b.cachedRect)) << path;
        EXPECT_TRUE(Same(a.cachedToScreen, b.cachedToScreen)) << path;
    }
}

/// Run headless (false) and drawn in a window (true, SDL's dummy video driver): a drawn frame is
/// laid out at its end, a headless one at its start.
class CanvasLayout : public UiFixture, public ::testing::WithParamInterface<bool> {
protected:
    CanvasLayout() {
        if (GetParam()) {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            Application::isHeadless = false;
            if (!RenderTarget::Window(1080, 1920)) Application::isHeadless = true;
        }
        canvas = MakeCanvas();
        // A list sized by its content: rows of text stacked by a layout group, inside a scroll view.
        GameObject* view = MakePanel(canvas, "view", {0, 0}, {600, 800});
        RectTransform* content = MakeRect(view, "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        content->gameObject().AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 6; ++i) {
            RectTransform* row = MakeRect(&content->gameObject(), ("row" + std::to_string(i)).c_str(), {0, 1}, {1, 1},
                                          {0.5f, 1}, {0, 0}, {0, 150});
            row->gameObject().AddComponent<Image>();
            rows.push_back(row);
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        // A label that grows with its text, and a button anchored to the top-right corner.
        label = MakeRect(canvas, "label", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {100, 60});
        text = label->gameObject().AddComponent<Text>();
        text->text = "短";
        text->wrap = false;
        auto* fit = label->gameObject().AddComponent<ContentSizeFitter>();
        fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        button = MakePanel(canvas, "button", {0, 0}, {120, 120});
        RectTransform* b = button->GetComponent<RectTransform>();
        b->anchorMin = b->anchorMax = b->pivot = {1, 1};
        b->anchoredPosition = {-20, -20};
        panel = MakePanel(canvas, "panel", {0, 0}, {500, 300});
        panel->SetActive(false);
        engine.Frame(1.0 / 60);
    }
    ~CanvasLayout() override { Application::isHeadless = true; }
    GameObject* canvas;
    std::vector<RectTransform*> rows;
    ScrollRect* scroll;
    RectTransform* label;
    Text* text;
    GameObject* button;
    GameObject* panel;
};

// Whatever changes a rectangle, the layout the frame leaves (drawn, hit by the next input, read by
// the next updates) is the one a full fresh layout of the same tree gives.
TEST_P(CanvasLayout, EveryKindOfChangeIsLaidOutByTheNextFrame) {
    if (GetParam()) { ASSERT_TRUE(Renderer::Current()->hasWindow()) << "no window to draw in"; }
    struct Change {
        const char* name;
        std::function<void()> apply;
        int frames = 1;  ///< frames the change takes to settle
    };
    const Change changes[] = {
        {"text set", [&] { text->text = "一段长得多的文字"; }},
        {"text size", [&] { text->fontSize = 60; }},
        {"size", [&] { rows[1]->sizeDelta.y = 260; }},
        {"anchors",
         [&] {
             button->GetComponent<RectTransform>()->anchorMin = {0, 1};
         }},
        {"pivot",
         [&] {
             label->pivot = {0, 0};
         }},
        {"position",
         [&] {
             label->anchoredPosition = {-200, 300};
         }},
        {"scale",
         [&] {
             button->transform.localScale = {1.5f, 1.5f, 1};
         }},
        {"rotation", [&] { button->transform.localRotation = 30; }},
        {"parent", [&] { rows[4]->transform().SetParent(&panel->transform, false); }},
        {"sibling order", [&] { rows[0]->transform().SetAsLastSibling(); }},
        {"activation on", [&] { panel->SetActive(true); }},
        {"activation off", [&] { rows[2]->gameObject().SetActive(false); }},
        {"a row destroyed", [&] { Destroy(&rows[3]->gameObject()); }},
        {"a row added",
         [&] {
             RectTransform* row = MakeRect(&rows[0]->transform().parent()->gameObject(), "added", {0, 1}, {1, 1},
                                           {0.5f, 1}, {0, 0}, {0, 90});
             row->gameObject().AddComponent<Image>();
         }},
        {"scrolled", [&] { scroll->SetVerticalNormalizedPosition(0.3f); }},
        // A new screen: the scroll view clamps its content to the new sizes after the layout
        // it reads, so the list settles one frame later.
        {"screen turned",
         [&] {
             Screen::SetOverride(Vector2{1920, 1080});
         },
         2},
        {"safe area",
         [&] {
             Screen::SetSafeAreaOverride(Rect{0, 90, 1920, 900});
         },
         2},
        {"screen back",
         [&] {
             Screen::SetOverride(Vector2{1080, 1920});
             Screen::SetSafeAreaOverride(std::nullopt);
         },
         2},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        for (int i = 0; i < c.frames; ++i) engine.Frame(1.0 / 60);
        const LaidOut kept = Capture(engine);
        CanvasSystem::Current()->Layout();
        ExpectSame(kept, Capture(engine));
        // And the frame after, with nothing changed in between, keeps it.
        engine.Frame(1.0 / 60);
        ExpectSame(kept, Capture(engine));
    }
}

// A panel opened or a screen turned between two frames is what that next frame's input hits.
TEST_P(CanvasLayout, InputHitsWhatWasOpenedOrMovedBetweenFrames) {
    int clicks = 0;
    const Connection clicked = panel->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    panel->SetActive(true);
    events().PointerDown({540, 960});
    events().PointerUp({540, 960});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1) << "the panel opened before the frame took the tap";

    // Turned sideways: the top-right button moves with the screen's corner.
    int buttonClicks = 0;
    const Connection pressed = button->AddComponent<Button>()->onClick.AddListener([&] { ++buttonClicks; });
    Screen::SetOverride(Vector2{1920, 1080});
    const Vector2 corner = button->GetComponent<RectTransform>()->ScreenCenter();  // worked out afresh
    events().PointerDown(corner);
    events().PointerUp(corner);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(buttonClicks, 1) << "the button at the turned screen's corner took the tap";
    Screen::SetOverride(Vector2{1080, 1920});
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndDrawn, CanvasLayout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Drawn" : "Headless"; });

}  // namespace
}  // namespace engine::testing
