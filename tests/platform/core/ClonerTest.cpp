// Instantiate copies a tree; references and handler-list targets inside it point at the copy,
// references outside it stay.
#include "platform/core/EngineFixture.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class ClonerTest : public EngineFixture {};

TEST_F(ClonerTest, ReferencesInsideTheTreePointAtTheCopyAndOthersStay) {
    // Three kinds of link leave Holder: fields to an object inside and outside its tree, bindings
    // with a target inside and outside, and a binding whose target is outside but whose object
    // argument is inside.
    Build(R"({"objects": [
      {"name": "Outside", "components": [{"type": "CoreProbe", "quiet": true}]},
      {"name": "Holder", "components": [{"type": "CoreProbe", "quiet": true, "other": "Outside", "peer": "Holder/Inner",
        "OnPoke": [{"target": "Holder/Inner", "component": "CoreProbe", "operation": "PokeWith"},
                   {"target": "Outside", "component": "CoreProbe", "operation": "PokeWith"},
                   {"target": "Outside", "component": "CoreProbe", "operation": "Point", "argument": {"object": "Holder/Inner"}}]}],
       "children": [{"name": "Inner", "components": [{"type": "CoreProbe", "quiet": true, "other": "Holder"}]}]}
    ]})");
    GameObject* holder = GameObject::Find("Holder");
    GameObject* copy = Instantiate(*holder, Vector3(5, 0, 0), 0.f);
    ASSERT_NE(copy, nullptr);
    // Only the root's name gets the suffix; the child keeps its own, which is why the lookup of
    // "Inner" below works.
    EXPECT_EQ(copy->name, "Holder(Clone)");
    GameObject* inner = copy->transform.Find("Inner") ? &copy->transform.Find("Inner")->gameObject() : nullptr;
    ASSERT_NE(inner, nullptr);
    auto* root = copy->GetComponent<CoreProbe>();
    EXPECT_EQ(root->other.get(), GameObject::Find("Outside"));
    EXPECT_EQ(root->peer.get(), inner->GetComponent<CoreProbe>());
    EXPECT_EQ(inner->GetComponent<CoreProbe>()->other.get(), copy);
    // Cloning must not redirect the original's references: Holder still points at its own Inner.
    EXPECT_EQ(holder->GetComponent<CoreProbe>()->peer.get(),
              GameObject::Find("Holder/Inner")->GetComponent<CoreProbe>());

    inner->name = "CopiedInner";  // tell the two Inner objects apart in the journal
    ClearJournal();
    root->OnPoke.Invoke(3);
    // The raised 3 reaches the copied child and the shared Outside. The last line shows that an
    // object argument is redirected to the copy even though the binding's target stays outside.
    EXPECT_THAT(Journal(), ElementsAre("CopiedInner.PokeWith:3", "Outside.PokeWith:3", "Outside.Point:CopiedInner"));
    EXPECT_FLOAT_EQ(copy->transform.position().x, 5.f);
}

TEST_F(ClonerTest, LaterCopiesOfATemplateSeeItsChanges) {
    GameObject* tank = AssetDatabase::LoadTemplate("templates/tank.json");
    ASSERT_NE(tank, nullptr);
    EXPECT_FALSE(tank->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Tank"), nullptr);  // a template is outside every scene
    GameObject* first = Instantiate(*tank);
    // Changing the template after the first copy separates the two: the first keeps value 1, the
    // second starts with 7 and the raised turret.
    tank->GetComponent<CoreProbe>()->value = 7;
    tank->transform.Find("Turret")->localPosition = Vector3(0, 3, 0);
    GameObject* second = Instantiate(*tank, Vector3(1, 1, 0), 90.f);
    EXPECT_EQ(first->GetComponent<CoreProbe>()->value, 1);
    EXPECT_EQ(second->GetComponent<CoreProbe>()->value, 7);

    Transform* turret = second->transform.Find("Turret");
    ASSERT_NE(turret, nullptr);
    auto* probe = second->GetComponent<CoreProbe>();
    EXPECT_EQ(probe->other.get(), &turret->gameObject());
    EXPECT_EQ(turret->gameObject().GetComponent<CoreProbe>()->peer.get(), probe);
    // Rotated by 90 degrees: the turret's local (0, 3) lies to the left of the root.
    EXPECT_NEAR(turret->position().x, -2.f, 1e-5);
    // The turn takes (0, 3) to (-3, 0), and adding the root's position (1, 1) gives (-2, 1).
    EXPECT_NEAR(turret->position().y, 1.f, 1e-5);
    ClearJournal();
    probe->OnPoke.Invoke(4);
    EXPECT_THAT(Journal(), ElementsAre("Turret.PokeWith:4"));
}

TEST_F(ClonerTest, CopyUnderAParentKeepsLocalOrWorldPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = Vector3(10, 0, 0);
    GameObject* original = GameObject::Create("Thing");
    original->transform.localPosition = Vector3(1, 2, 0);
    // Without the flag the local position is kept under the new parent, so the world x is 10 + 1 =
    // 11.
    GameObject* local = Instantiate(*original, &parent->transform);
    // With the flag the world position is kept, so x stays 1 although the parent stands at 10.
    GameObject* world = Instantiate(*original, &parent->transform, true);
    EXPECT_EQ(local->transform.parent(), &parent->transform);
    EXPECT_FLOAT_EQ(local->transform.position().x, 11.f);
    EXPECT_FLOAT_EQ(world->transform.position().x, 1.f);
    // Only the two copies are children; the original stays where it was.
    EXPECT_EQ(parent->transform.childCount(), 2);
}

}  // namespace
}  // namespace engine::testing
