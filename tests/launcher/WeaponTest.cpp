// The keyboard-or-mouse gun's reflecting line: its point count between walls, misses, and a cast
// that has nowhere to go.
#include "launcher/LauncherFixture.h"

#include "launcher/Weapon.h"
#include "support/Printers.h"

namespace launcher_testing {
namespace {

class WeaponLine : public LauncherFixture {
protected:
    /// A gun at the origin aiming along +x (up turned to the right).
    Weapon* MakeWeapon(int iterations) {
        engine::GameObject* go = engine::GameObject::Create("Weapon");
        go->transform.localRotation = -90;
        go->AddComponent<engine::LineRenderer>();
        auto* w = go->AddComponent<Weapon>();
        w->_maxIterations = iterations;
        return w;
    }
    /// Two parallel walls, faces at x = -2 and x = 2.
    void Walls() {
        Box("WallL", "Untagged", {-2.5f, 0}, {1, 20});
        Box("WallR", "Untagged", {2.5f, 0}, {1, 20});
    }
};

TEST_F(WeaponLine, BetweenParallelWallsItDrawsOnePointPerReflectionAndStopsOnTheLastHit) {
    struct Row {
        int iterations;
        int points;
        float lastX;
    };
    Walls();
    for (const Row row : {Row{3, 4, 2}, Row{1, 2, 2}, Row{0, 1, 0}, Row{200, 201, 2}}) {
        Weapon* w = MakeWeapon(row.iterations);
        Frames(1);
        engine::LineRenderer& line = *w->_line;
        ASSERT_EQ(line.positionCount(), row.points) << row.iterations;
        EXPECT_EQ(w->_count, row.iterations) << row.iterations;
        EXPECT_NEAR(std::abs(line.GetPosition(row.points - 1).x), row.lastX, 1e-3f) << row.iterations;
        EXPECT_TRUE(line.enabled());
        engine::Destroy(&w->gameObject());
        Frames(1);
    }
}

TEST_F(WeaponLine, AMissEndsTheLineAtFullDistanceAndAZeroDirectionCastsNothing) {
    Weapon* w = MakeWeapon(3);
    Frames(1);
    engine::LineRenderer& line = *w->_line;
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_NEAR(line.GetPosition(1).x, 10, 1e-3f);

    Walls();
    w->_count = 0;
    line.SetPositionCount(1);
    EXPECT_FALSE(w->RayCast({0, 0}, {0, 0}));
    EXPECT_EQ(w->_count, 0);
    EXPECT_EQ(line.positionCount(), 1);
}

}  // namespace
}  // namespace launcher_testing
