/*
 * Builds small scenes, renders them through TestSupport::FrameCapture and compares single pixels,
 * ink bounds or a whole picture with what is expected. The helpers put a camera, sprites and
 * single particles into the active scene; the capture is created before them, and its Step gives
 * the frame that is then read. With a 100 x 100 capture and the camera of AddCamera, world (x, y)
 * lands at pixel (50 + 10x, 50 - 10y), and the probed positions follow from that.
 */
#include "support/FrameCapture.h"
#include "support/SurfacePixels.h"

#include "engine/assets/Resources.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using Engine::Color;
using Engine::GameObject;
using TestSupport::Pixel;

const std::string DataDir = std::string(SKYRONDEL_TEST_DATA_DIR) + "/render/";

// A camera showing 10 by 10 world units around the origin; 10 pixels per unit at 100 x 100.
void AddCamera() {
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    // The camera stands 10 units in front of the z = 0 plane on which the tests place their
    // objects. The orthographic size set below is half the visible height, so 5 shows 10 units.
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->AddComponent<Engine::Camera>()->orthographicSize = 5;
}

// Names the object after the sprite and loads the picture from "Sprites/". The default 4 x 4 units
// at the origin cover pixels 30 to 70 of a 100 x 100 frame. The renderer belongs to its object, so
// it goes away with that object.
Engine::SpriteRenderer* AddSprite(const char* sprite, Engine::Vector3 at, Color color, Engine::Vector2 size = {4, 4}) {
    GameObject* object = GameObject::Create(sprite);
    object->GetTransform().SetPosition(at);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Engine::Resources::Load<Engine::Sprite>(std::string("Sprites/") + sprite));
    renderer->SetColor(color);
    renderer->SetSize(size);
    return renderer;
}

// Three sprites of one size lie on the same spot, so the pixel at the centre has the colour of the
// one drawn last.
TEST(WorldDrawing, SpritesAreDrawnBySortingLayerThenOrderThenHierarchy) {
    struct Layered {
        const char* layer;
        int order;
    };
    struct Case {
        const char* name;
        Layered red, green, blue;
        Pixel top;
    };
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // The layer is compared before the order. In the third case red has the lowest order, -5, yet
    // ends on top because Foreground is drawn after Default and Background. In the fifth the keys
    // are equal and blue wins, as the sprites are created in the order red, green, blue.
    const Case cases[] = {
        {"orders rising", {"Default", 0}, {"Default", 1}, {"Default", 2}, blue},
        {"orders falling", {"Default", 2}, {"Default", 1}, {"Default", 0}, red},
        {"a later layer beats a higher order", {"Foreground", -5}, {"Default", 10}, {"Background", 50}, red},
        {"an earlier layer loses", {"Default", 0}, {"Background", 9}, {"Background", 8}, red},
        {"equal keys keep the hierarchy order", {"Default", 3}, {"Default", 3}, {"Default", 3}, blue},
        {"negative orders", {"Default", -1}, {"Default", -3}, {"Default", -2}, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::FrameCapture capture(100, 100);
        AddCamera();
        const std::pair<Layered, Color> sprites[] = {
            {c.red, Color(1, 0, 0)}, {c.green, Color(0, 1, 0)}, {c.blue, Color(0, 0, 1)}};
        for (const auto& [layered, color] : sprites) {
            auto* sprite = AddSprite("rounded_box", {0, 0, 0}, color);
            sprite->SetSortingLayerName(layered.layer);
            sprite->sortingOrder = layered.order;
        }
        const SDL_Surface* frame = capture.Step();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(TestSupport::PixelAt(frame, 50, 50), c.top);
        // The same order on the next frame.
        EXPECT_EQ(TestSupport::PixelAt(capture.Step(), 50, 50), c.top);
        // The cases share the active scene, so this keeps a second main camera and old sprites out
        // of the next case.
        for (GameObject* root : Engine::SceneManager::ActiveScene().GetRootGameObjects()) Engine::Object::DestroyImmediate(root);
    }
}

TEST(WorldDrawing, SpritesTakeTheirObjectsPlaceScaleRotationAndFlip) {
    TestSupport::FrameCapture capture(100, 100);
    AddCamera();
    // A 2 by 1 unit box stretched twice along its x, turned a quarter: 1 unit wide, 4 tall.
    auto* box = AddSprite("rounded_box", {2, 0, 0}, Color(1, 1, 0), {2, 1});
    // The scale acts along the object's own x before the turn: 2 x 2 = 4 units, which then stand
    // upright. The centre at x = 2 is pixel 70, so the ink runs from 65 to 75 across and from 30
    // to 70 down.
    box->GetTransform().SetLocalScale({2, 1, 1});
    box->GetTransform().SetEulerAngles({0, 0, 90});
    const SDL_Surface* frame = capture.Step();
    const SDL_Rect ink = TestSupport::InkBounds(frame, {0, 0, 0, 255});
    EXPECT_NEAR(ink.x, 65, 1);
    EXPECT_NEAR(ink.w, 10, 1);
    EXPECT_NEAR(ink.y, 30, 1);
    EXPECT_NEAR(ink.h, 40, 1);
}

// Two palettes, each a ramp from bottom to top, half way between them.
std::shared_ptr<Engine::Material> HalfwayPalette() {
    // Index 0.5 mixes the two palettes in equal parts: red with blue gives (128, 0, 128) at the
    // bottom, yellow with cyan gives (128, 255, 128) at the top.
    auto material = std::make_shared<Engine::Material>("Sky", Engine::MaterialKind::PaletteBackground);
    material->SetPalettes({Engine::Gradient::Between(Color(1, 0, 0), Color(1, 1, 0)),
                           Engine::Gradient::Between(Color(0, 0, 1), Color(0, 1, 1))});
    material->SetFloat(Engine::Material::IndexProperty, 0.5f);
    return material;
}

// The lowest pixel row has its centre half a pixel up the ramp, about 1.3 of 255 steps in a 100
// pixel picture, and the tolerance of 3 takes that in along with rounding. Alpha is not compared.
void ExpectNear(Pixel actual, Pixel expected) {
    EXPECT_NEAR(actual.r, expected.r, 3) << actual;
    EXPECT_NEAR(actual.g, expected.g, 3) << actual;
    EXPECT_NEAR(actual.b, expected.b, 3) << actual;
}

TEST(WorldDrawing, PaletteBackgroundsDrawTheBlendedPalettePictureOnSpritesAndImages) {
    {
        // The inner scope ends this capture before the second one is created.
        TestSupport::FrameCapture capture(100, 100);
        AddCamera();
        // At 10 x 10 units the sprite spans the whole view, so rows 99, 50 and 0 sample the
        // bottom, middle and top of the ramps. Half way up both palettes have green at 0.5, hence
        // the grey in the middle.
        auto* sky = AddSprite("circle", {0, 0, 0}, Color::White(), {10, 10});
        sky->SetSharedMaterial(HalfwayPalette());
        const SDL_Surface* frame = capture.Step();
        ExpectNear(TestSupport::PixelAt(frame, 50, 99), {128, 0, 128, 255});
        ExpectNear(TestSupport::PixelAt(frame, 50, 50), {128, 128, 128, 255});
        ExpectNear(TestSupport::PixelAt(frame, 50, 0), {128, 255, 128, 255});
        Engine::Object::DestroyImmediate(sky->GetGameObject());
    }
    TestSupport::FrameCapture capture(100, 100);
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Engine::Canvas>();
    GameObject* panel = GameObject::Create("Background", GameObject::TransformKind::Rect);
    panel->SetParent(canvas, false);
    // Anchors on opposite corners and a size delta of zero stretch the panel over its canvas, so
    // rows 99 and 0 are again the two ends of the ramps.
    panel->GetRectTransform()->SetAnchorMin({0, 0});
    panel->GetRectTransform()->SetAnchorMax({1, 1});
    panel->GetRectTransform()->SetSizeDelta({0, 0});
    panel->AddComponent<Engine::Image>()->SetMaterial(HalfwayPalette());
    const SDL_Surface* frame = capture.Step();
    ExpectNear(TestSupport::PixelAt(frame, 50, 99), {128, 0, 128, 255});
    ExpectNear(TestSupport::PixelAt(frame, 50, 0), {128, 255, 128, 255});
}

// A stopped system holding one still particle of the size and colour at the origin.
Engine::ParticleSystemRenderer* AddParticle(const char* name, float size, Color color,
                                            const std::shared_ptr<Engine::Material>& material) {
    GameObject* object = GameObject::Create(name);
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    // Stopping and clearing come before SetParticles, since a clear afterwards would remove the
    // particle that is set. A stopped system also emits none of its own beside it.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Engine::Particle particle;
    particle.startSize = size;
    particle.startColor = color;
    // A lifetime of 10 lets the particle outlast the frame in which the test looks at it.
    particle.remainingLifetime = particle.startLifetime = 10;
    system->SetParticles({&particle, 1});
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    // Systems given the same material pointer can be drawn as one batch, which the test below
    // relies on.
    renderer->SetSharedMaterial(material);
    return renderer;
}

TEST(WorldDrawing, ParticleSystemsSharingAMaterialDrawTogetherInTheirDrawOrder) {
    TestSupport::FrameCapture capture(100, 100);
    AddCamera();
    const auto plain = std::make_shared<Engine::Material>("Plain");
    auto* under = AddParticle("under", 8, Color(1, 0, 0), plain);
    auto* over = AddParticle("over", 4, Color(0, 0, 1), plain);
    auto* sprite = AddSprite("rounded_box", {0, 0, 0}, Color(0, 1, 0), {2, 2});
    // Both particle systems keep their default order, so this lifts the sprite above them.
    sprite->sortingOrder = 1;

    EXPECT_TRUE(under->BatchesWith(*over));
    EXPECT_FALSE(over->BatchesWith(*sprite));
    auto* other = AddParticle("other", 1, Color::White(), std::make_shared<Engine::Material>("Other"));
    EXPECT_FALSE(under->BatchesWith(*other));
    // A system's trails follow its own particles, so it may end a run but not go on.
    auto* trailing = AddParticle("trailing", 1, Color::White(), plain);
    trailing->GetComponent<Engine::ParticleSystem>()->trails.enabled = true;
    EXPECT_TRUE(under->BatchesWith(*trailing));
    EXPECT_FALSE(trailing->BatchesWith(*over));
    // These two served only the batching checks; without them the frame holds just the three
    // nested shapes.
    Engine::Object::DestroyImmediate(other->GetGameObject());
    Engine::Object::DestroyImmediate(trailing->GetGameObject());

    // The shapes of 8, 4 and 2 units reach 40, 20 and 10 pixels from the centre. Row 50 therefore
    // shows the sprite, row 33, 17 pixels up, the blue particle, and row 13, 37 pixels up, the red
    // one under it.
    const SDL_Surface* frame = capture.Step();
    EXPECT_EQ(TestSupport::PixelAt(frame, 50, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(TestSupport::PixelAt(frame, 50, 33), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(TestSupport::PixelAt(frame, 50, 13), (Pixel{255, 0, 0, 255}));
    // An own copy of the material is no longer shared.
    over->GetMaterial();
    EXPECT_FALSE(under->BatchesWith(*over));
}

TEST(WorldDrawing, AFrameOfSpritesALineATrailAndParticlesMatchesTheReference) {
    // Seeded before the particle system draws its random speeds and sizes; otherwise the picture
    // would differ from run to run.
    Engine::Random::Seed(2126);
    // At 200 pixels for 10 world units, one unit is 20 pixels here.
    TestSupport::FrameCapture capture(200, 200, Color(0.08f, 0.1f, 0.18f));
    AddCamera();
    AddSprite("glow", {-2.5f, 2.5f, 0}, Color(0.4f, 0.8f, 1, 0.8f), {4, 4});
    AddSprite("star", {2.5f, 2.5f, 0}, Color(1, 0.85f, 0.2f), {3, 3})->GetTransform().SetEulerAngles({0, 0, 15});
    AddSprite("diamond", {2.5f, -2.5f, 0}, Color(0.3f, 1, 0.6f), {2, 2})->SetFlipY(true);
    AddSprite("circle", {-2.5f, -2.5f, 0}, Color(1, 0.4f, 0.5f), {1.5f, 1.5f});

    auto* line = GameObject::Create("Path")->AddComponent<Engine::LineRenderer>();
    const std::vector<Engine::Vector3> path = {{-4, -4, 0}, {0, -1, 0}, {4, -4, 0}};
    line->SetPositions(path);
    line->Style().SetStartWidth(0.3f);
    line->Style().SetEndWidth(0.1f);
    line->Style().numCapVertices = 4;
    line->Style().numCornerVertices = 3;
    line->Style().colorGradient = Engine::Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0.2f));
    // Puts the line beneath the sprites, which stay at the default order.
    line->sortingOrder = -1;

    GameObject* comet = GameObject::Create("Comet");
    auto* trail = comet->AddComponent<Engine::TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.1f);
    // Width and alpha both fall to 0 along the trail, so it thins out and fades together.
    trail->Style().widthCurve = Engine::AnimationCurve::Linear(0, 0.4f, 1, 0);
    trail->Style().colorGradient = Engine::Gradient::Between(Color(1, 0.6f, 0.2f, 1), Color(1, 0.2f, 0.2f, 0));

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->GetTransform().SetPosition({0, 1.5f, 0});
    auto* system = sparks->AddComponent<Engine::ParticleSystem>();
    system->main.startSpeed = Engine::MinMaxCurve::Between(1, 3);
    system->main.startLifetime = 2.0f;
    system->main.startSize = Engine::MinMaxCurve::Between(0.3f, 0.6f);
    system->main.startColor = Engine::Color(1, 0.9f, 0.4f);
    // With no steady rate, the burst below is the only source of particles.
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {Engine::Burst{0, 24, 1, 0.01f, 1}};
    system->shape.radius = 0.2f;
    system->shape.arcMode = Engine::ParticleSystemShapeMultiModeValue::BurstSpread;
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = Engine::Gradient::Between(Color(1, 1, 1, 1), Color(1, 0.3f, 0.3f, 0));
    auto* particles = sparks->AddComponent<Engine::ParticleSystemRenderer>();
    particles->SetSharedMaterial(Engine::LoadSharedMaterial("Materials/Particle"));
    particles->SetSortingLayerName("Foreground");

    for (int frame = 0; frame < 8; ++frame) {
        // The comet's place depends on the frame number alone. It moves from x = -3 to -3 + 1.5 x
        // 1.75 = -0.375, at 0.375 per frame, which is well past the minimum vertex distance of
        // 0.1. It is moved before each step, so that the trail sees the new place in that frame.
        const float t = static_cast<float>(frame) * 0.25f;
        comet->GetTransform().SetPosition({-3 + 1.5f * t, 3 * std::sin(t * 2), 0});
        capture.Step();
    }
    // Changing the seed, the number of frames or a value above changes the picture, so such a
    // change goes together with a new reference image.
    EXPECT_EQ(capture.DifferenceFromReference(DataDir + "world-sprites-line-trail-particles.png"), "");
}

} // namespace
