#include "support/EngineFixture.h"

#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

TEST(TrailRenderer, LaysVerticesPastTheMinimumDistanceExpiresThemAndClears) {
    auto* object = Engine::GameObject::Create("Comet");
    auto* trail = object->AddComponent<Engine::TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.3f);
    // Frames of 1/16 s, moving 0.2 per frame: a vertex every second frame.
    for (int frame = 1; frame <= 6; ++frame) {
        object->GetTransform().SetPosition({0.2f * static_cast<float>(frame), 0, 0});
        TestSupport::StepFrames(1);
    }
    EXPECT_EQ(trail->PositionCount(), 3);
    EXPECT_NEAR(trail->GetPosition(0).x, 0.2f, 1e-5f);

    Engine::MeshBuffer mesh;
    trail->BuildMesh(mesh);
    EXPECT_EQ(mesh.TriangleCount(), 2 * 3); // the present position and three vertices

    // Standing still for more than `time`: only the newest vertex, laid again, is left.
    TestSupport::StepFrames(10);
    EXPECT_EQ(trail->PositionCount(), 1);
    EXPECT_NEAR(trail->GetPosition(0).x, 1.2f, 1e-5f);

    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetEmitting(false);
    object->GetTransform().SetPosition({5, 0, 0});
    TestSupport::StepFrames(2);
    EXPECT_EQ(trail->PositionCount(), 0);
}

} // namespace
