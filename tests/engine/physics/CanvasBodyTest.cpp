/*
 * Checks that a rigid body on a camera-space canvas and its RectTransform follow one another, with
 * distances converted between world units and canvas units. CanvasPadlock builds the scene from a
 * template, looks up its objects and runs one frame; the test then switches the body between
 * static and dynamic, pushes or moves it, steps the engine and reads the anchored position back.
 * Frames last 1/16 s here.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// A padlock on a camera-space canvas (0.01 world unit per canvas unit): a body of its own,
// with no collider, held static until it is let go with a push.
struct CanvasPadlock {
    Engine::GameObject* camera = nullptr;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* padlock = nullptr;
    Engine::Rigidbody2D* body = nullptr;

    CanvasPadlock() {
        auto description = Engine::Template::FromText(R"({"name": "Root", "children": [
            {"name": "Camera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Engine.Camera", "fields": {"orthographicSize": 4.8}}]},
            {"name": "Canvas", "rectTransform": {"pivot": [0.5, 0.5]}, "components": [{"type": "Engine.Canvas",
                "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": "Root/Camera"}, "planeDistance": 5}}],
             "children": [{"name": "Banner", "rectTransform": {"anchoredPosition": [100, 200], "sizeDelta": [300, 90]},
                 "children": [{"name": "Padlock", "rectTransform": {"anchoredPosition": [0, -15], "sizeDelta": [40, 40]},
                     "components": [{"type": "Engine.Rigidbody2D", "fields": {"bodyType": "Static", "mass": 2}}]}]}]}]})",
                                                       "padlock");
        auto* root = Engine::Instantiate(*description);
        camera = root->FindChild("Camera");
        canvas = root->FindChild("Canvas");
        padlock = canvas->FindChild("Banner")->FindChild("Padlock");
        body = padlock->GetComponent<Engine::Rigidbody2D>();
        TestSupport::StepFrames(1);
    }
    // Relative to the anchors in Banner, so the padlock's own offset of (0, -15) is the starting
    // value wherever the banner stands.
    Engine::Vector2 Anchored() const { return padlock->GetRectTransform()->AnchoredPosition(); }
};

TEST(CanvasBody, AStaticBodyStaysThenADynamicOnePushedMovesItsRectInCanvasUnits) {
    CanvasPadlock lock;
    ASSERT_NE(lock.body, nullptr);
    EXPECT_FLOAT_EQ(lock.body->Mass(), 2) << "the scene's mass holds without a collider";
    TestSupport::StepFrames(8);
    EXPECT_EQ(lock.Anchored(), (Engine::Vector2{0, -15})) << "a static body does not fall";

    lock.body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // Gravity is off so that the push alone decides the path; the body must be dynamic first, as a
    // static one takes no impulse.
    lock.body->SetGravityScale(0);
    lock.body->AddForce({4, 2}, Engine::ForceMode2D::Impulse);
    // Read before any frame runs: an impulse changes the velocity at once, (4, 2) / 2 = (2, 1).
    EXPECT_NEAR(lock.body->Velocity().x, 2, 1e-5f) << "impulse over mass";
    EXPECT_NEAR(lock.body->Velocity().y, 1, 1e-5f);
    TestSupport::StepFrames(4); // 0.25 s: 0.5 and 0.25 world units, 50 and 25 canvas units
    EXPECT_NEAR(lock.Anchored().x, 50, 0.5f);
    EXPECT_NEAR(lock.Anchored().y, -15 + 25, 0.5f);

    // Put back by code while dynamic, it goes on from there.
    lock.body->SetBodyType(Engine::RigidbodyType2D::Static);
    // The body has to take over this new place; if it kept its old one, the next frames would move
    // the rect back.
    lock.padlock->GetRectTransform()->SetAnchoredPosition({0, -15});
    TestSupport::StepFrames(4);
    EXPECT_EQ(lock.Anchored(), (Engine::Vector2{0, -15}));
    lock.body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    lock.body->SetGravityScale(1);
    // Starts the fall from rest, so that nothing of the push can carry x away from 0.
    lock.body->SetVelocity({});
    TestSupport::StepFrames(8);
    EXPECT_LT(lock.Anchored().y, -15 - 50) << "it falls under the world's gravity";
    EXPECT_NEAR(lock.Anchored().x, 0, 0.5f);
}

} // namespace
