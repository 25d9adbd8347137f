/*
 * Checks which axes and scales apply when a child under a scaled, turned parent is moved, rotated
 * or asked for a world vector.
 */
#include "engine/scene/GameObject.h"

#include "support/VectorNear.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::Space;
using Engine::Vector3;
using TestSupport::ExpectNear;

TEST(TransformSpaces, TranslateAndRotateInOwnOrWorldAxes) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(parent);
    // Scaling after the parenting leaves the child's local scale alone, so its world scale is 3.
    parent->GetTransform().SetLocalScale({3, 3, 3});
    Engine::Transform& t = child->GetTransform();
    t.SetLocalEulerAngles({0, 0, 90});

    t.Translate({1, 0, 0}, Space::Self);
    ExpectNear(t.Position(), {0, 1, 0}); // own axes: rotation only, not the parent's scale
    t.Translate({1, 0, 0}, Space::World);
    ExpectNear(t.Position(), {1, 1, 0});

    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // The world angle is 90 + 90 = 180, plus 30 gives 210; turning back leaves a local 90.
    t.Rotate({0, 0, 30}, Space::World);
    EXPECT_NEAR(t.EulerAngles().z, 210, 1e-3f);
    t.Rotate({0, 0, -30}, Space::Self);
    EXPECT_NEAR(t.LocalEulerAngles().z, 90, 1e-3f);
    ExpectNear(t.TransformVector({1, 0, 0}), {-3, 0, 0}); // scale and rotation, no position
}

} // namespace
