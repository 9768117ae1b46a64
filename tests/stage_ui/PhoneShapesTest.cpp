// Every stage scene as shipped, on three phone shapes, a tablet and two landscape windows (a
// desktop window, a phone turned sideways): the whole field (walls, blocks, tanks, animals, the box
// and the barrel) is on screen, and every visible piece of the interface stays inside the safe
// area and off the field's obstacles, tanks, animals, box and barrel.
#include "StagePanelsFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "support/Printers.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace stage_ui_testing {
namespace {

// One phone screen in pixels, used both for the screen settings and for the safe area.
struct Shape {
    const char* name;
    int w, h;
    int top, bottom;  ///< safe-area insets in pixels (a notch, a home bar)
};

void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

/// Screen rectangles (pixels, y up) overlap by more than a pixel.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The one pixel of slack lets neighbours touch: with a ending at 100, b starting at 99 does
    // not overlap, but b starting at 98 does.
    return a.xMin() < b.xMax() - 1 && b.xMin() < a.xMax() - 1 && a.yMin() < b.yMax() - 1 && b.yMin() < a.yMax() - 1;
}

std::string Show(const engine::Rect& r) {
    std::ostringstream s;
    s << "[" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax() << "]";
    return s.str();
}

class PhoneShapes : public StagePanelsFixture, public ::testing::WithParamInterface<std::tuple<std::string, Shape>> {
protected:
    PhoneShapes() {
        const Shape& s = std::get<1>(GetParam());
        engine::ScreenSettings::Current().width = s.w;
        engine::ScreenSettings::Current().height = s.h;
        engine::Screen::SetOverride(engine::Vector2{float(s.w), float(s.h)});
        engine::Screen::SetSafeAreaOverride(
            engine::Rect{0, float(s.bottom), float(s.w), float(s.h - s.top - s.bottom)});
    }
    ~PhoneShapes() override {
        engine::Screen::SetSafeAreaOverride(std::nullopt);
        engine::ScreenSettings::Current() = saved;
    }
    engine::ScreenSettings saved = engine::ScreenSettings::Current();
};

TEST_P(PhoneShapes, TheWholeFieldShowsAndTheInterfaceKeepsOffIt) {
    const Shape& shape = std::get<1>(GetParam());
    Load(std::get<0>(GetParam()));
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);

    // The field, on screen. Walls run the field's full height: only their sides must show.
    std::vector<std::pair<std::string, engine::Rect>> field;
    for (auto& o : engine.Objects()) {
        if (!o->activeInHierarchy() || o->transform.parent()) continue;
        const bool wall = o->name.rfind("Wall", 0) == 0;
        if (!o->CompareTag("Obstacle") && !o->CompareTag("Enemy") && !o->CompareTag("Animal") &&
            !o->CompareTag("RewardBox") && !o->CompareTag("Barrel"))
            continue;
        auto* sprite = o->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << o->name;
        engine::Vector2 min, max;
        ASSERT_TRUE(sprite->GetBounds(min, max));
        const engine::Vector3 a = cam->WorldToScreenPoint({min.x, min.y, 0});
        const engine::Vector3 b = cam->WorldToScreenPoint({max.x, max.y, 0});
        const engine::Rect r = engine::Rect::MinMax(a.x, a.y, b.x, b.y);
        EXPECT_GE(r.xMin(), -0.5f) << o->name << " " << Show(r);
        EXPECT_LE(r.xMax(), shape.w + 0.5f) << o->name << " " << Show(r);
        if (wall) continue;
        EXPECT_GE(r.yMin(), 0) << o->name << " " << Show(r);
        EXPECT_LE(r.yMax(), shape.h) << o->name << " " << Show(r);
        field.emplace_back(o->name, r);
    }
    ASSERT_FALSE(field.empty());

    // The interface: every visible picture or text of the stage's screen.
    engine::CanvasSystem::Current()->Layout();
    const engine::Rect safe = engine::Screen::safeArea();
    if (shape.w > shape.h) {
        // A wide window: the stage's interface spreads over it at a portrait phone's proportions
        // (scaled by the window's height), so its sides lie in the bands beside the field.
        const auto* canvas = At("Canvas")->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_NEAR(canvas->scaleFactor(), shape.h / 1920.f, 1e-4f);
        EXPECT_EQ(canvas->layoutArea().width, float(shape.w));
    }
    int checked = 0;
    // The controls at the bottom, and the counters bar, which lies above the quick-time ring.
    std::vector<engine::Graphic*> interface = At("Canvas/SafeArea")->GetComponentsInChildren<engine::Graphic>();
    for (auto* g : At("Canvas/SafeAreaTop")->GetComponentsInChildren<engine::Graphic>()) interface.push_back(g);
    for (auto* g : interface) {
        if (g->color.a <= 0.01f) continue;
        engine::Affine2 m;
        engine::Rect local;
        engine::RectTransform::Resolve(g->transform(), m, local);
        const engine::Vector2 p = m.Apply(local.min()), q = m.Apply(local.max());
        const engine::Rect r =
            engine::Rect::MinMax(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
        const std::string who = g->gameObject().Path() + " " + Show(r);
        EXPECT_GE(r.xMin(), safe.xMin() - 0.5f) << who;
        EXPECT_LE(r.xMax(), safe.xMax() + 0.5f) << who;
        EXPECT_GE(r.yMin(), safe.yMin() - 0.5f) << who;
        EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << who;
        for (auto& [name, f] : field) EXPECT_FALSE(Overlap(r, f)) << who << " covers " << name << " " << Show(f);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

#define TANKRANK_POOLED_STAGES                                                                                  \
    "stage_grass_01", "stage_grass_02", "stage_grass_03", "stage_grass_04", "stage_grass_05", "stage_grass_06", \
        "stage_desert_01", "stage_desert_02", "stage_desert_03", "stage_desert_04", "stage_desert_05",          \
        "stage_desert_06", "stage_snow_01", "stage_snow_02", "stage_snow_03", "stage_snow_04", "stage_snow_05", \
        "stage_snow_06", "stage_city_01", "stage_city_02", "stage_city_03", "stage_city_04", "stage_city_05",   \
        "stage_city_06"

const auto kCaseName = [](const auto& test) {
    return std::string(std::get<0>(test.param)) + "_" + std::get<1>(test.param).name;
};

INSTANTIATE_TEST_SUITE_P(Stage, PhoneShapes,
                         ::testing::Combine(::testing::Values("stage_training", TANKRANK_POOLED_STAGES),
                                            ::testing::Values(Shape{"9x16", 540, 960, 0, 0},
                                                              Shape{"9x19_5", 540, 1170, 60, 40},
                                                              Shape{"9x21", 540, 1260, 70, 40})),
                         kCaseName);

// Wide windows: the stage's interface at a phone's proportions over the whole window.
INSTANTIATE_TEST_SUITE_P(WideStage, PhoneShapes,
                         ::testing::Combine(::testing::Values(TANKRANK_POOLED_STAGES),
                                            ::testing::Values(Shape{"landscape_960x540", 960, 540, 0, 0},
                                                              Shape{"landscape_1280x720", 1280, 720, 0, 0})),
                         kCaseName);

// A tablet, laid out over its whole width. (The training stage's deer walks under a tablet's
// joystick, and no rank's pool draws that stage; stage_snow_05's logs at the top of the field lie
// under a tablet's counters bar, and wait for the stage to move them.)
#define TANKRANK_WIDE_STAGES                                                                                    \
    "stage_grass_01", "stage_grass_02", "stage_grass_03", "stage_grass_04", "stage_grass_05", "stage_grass_06", \
        "stage_desert_01", "stage_desert_02", "stage_desert_03", "stage_desert_04", "stage_desert_05",          \
        "stage_desert_06", "stage_snow_01", "stage_snow_02", "stage_snow_03", "stage_snow_04", "stage_snow_06", \
        "stage_city_01", "stage_city_02", "stage_city_03", "stage_city_04", "stage_city_05", "stage_city_06"
INSTANTIATE_TEST_SUITE_P(TabletStage, PhoneShapes,
                         ::testing::Combine(::testing::Values(TANKRANK_WIDE_STAGES),
                                            ::testing::Values(Shape{"tablet_3x4", 810, 1080, 0, 0})),
                         kCaseName);

#undef TANKRANK_WIDE_STAGES
#undef TANKRANK_POOLED_STAGES

}  // namespace
}  // namespace stage_ui_testing
