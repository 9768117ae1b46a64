#pragma once
// A fresh engine with a 1080 x 1920 screen (one canvas unit = one pixel) and helpers that build
// canvases and rectangles in code.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/PhoneScreen.h"

#include <gtest/gtest.h>

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    /// A rectangle under `parent`: anchors, pivot, anchored position and size.
    RectTransform* MakeRect(GameObject* parent, const char* name, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                            Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, &parent->transform);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    /// A centred panel with an image (a raycast target).
    GameObject* MakePanel(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
        RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        rt->gameObject().AddComponent<Image>();
        return &rt->gameObject();
    }
    EventSystem& events() { return *EventSystem::current(); }
    GameObject* HitAt(Vector2 p) {
        CanvasSystem::Current()->Layout();
        return events().RaycastTop(p);
    }

    test_support::PhoneScreen screen;
    Engine engine;
};

}  // namespace engine::testing
