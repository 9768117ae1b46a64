#pragma once
// A fresh engine per test and small builders for bodies, walls and a contact recorder.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing_physics {

/// Records every contact callback its object receives, as "enter:Name", "exit:Name", "hit:Name".
class ContactRecorder : public Component {
    ENGINE_COMPONENT(ContactRecorder, engine::Component)
public:
    std::vector<std::string> seen;
    std::vector<Collision2D> collisions;
    /// Also receives every line, for a recorder whose object is freed before the test reads it.
    std::vector<std::string>* sink = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Record("enter:" + other.gameObject().name); }
    void OnTriggerExit2D(Collider2D& other) override { Record("exit:" + other.gameObject().name); }
    void OnCollisionEnter2D(Collision2D& c) override {
        Record("hit:" + c.gameObject().name);
        collisions.push_back(c);
    }

private:
    void Record(const std::string& line) {
        seen.push_back(line);
        if (sink) sink->push_back(line);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;

    GameObject* Wall(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->tag = "Obstacle";
        go->layer = layer;
        go->transform.localPosition = {at.x, at.y, 0};
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    /// A dynamic circle with no gravity.
    GameObject* Ball(const std::string& name, Vector2 at, float radius, Vector2 velocity, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform.localPosition = {at.x, at.y, 0};
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->velocity = velocity;
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return go;
    }
    /// One physics step (a frame of exactly one fixed step).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }
};

}  // namespace engine::testing_physics
