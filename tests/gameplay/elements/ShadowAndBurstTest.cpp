/*
 * Checks what accompanies an element on screen: the shadow that copies its image and the particle
 * bursts in its colour. A shadow lives under a canvas of its own, not under its element, so it has
 * to copy position, rotation, scale, sprite and opacity in each frame and notice by itself when
 * its model is gone. Bursts are set up with the element from its scale, colour number and order,
 * and are recoloured later when a second chance takes the diamond or the palette changes.
 */
#include "FieldFixture.h"

#include "engine/base/Exceptions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/ParticleInstanceModule.h"
#include "gameplay/elements/ParticleInitializer.h"
#include "gameplay/elements/Shadow.h"
#include "screens/GameOverScreen.h"
#include "support/VectorNear.h"

#include <cmath>
#include <string>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::Elements::ParticleInitializer;
using Kestro::Skyrondel::Elements::Shadow;

class ShadowTest : public FieldTest {
protected:
    // The shadow canvas is found under the name given here, and its parent by the name used in the
    // base set-up, which therefore has to run first.
    void SetUp() override {
        FieldTest::SetUp();
        shadows = Engine::GameObject::Create("ShadowCanvas", Engine::GameObject::TransformKind::Rect);
        Stretched(*shadows, Engine::GameObject::Find("GameCanvas"));
    }
    Engine::GameObject* shadows = nullptr;
};

TEST_F(ShadowTest, AShadowFollowsItsElementDownAndRightAtAQuarterOfItsOpacity) {
    Element& element = Make(Record(0, 0));
    Shadow* shadow = element.Shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetTransform().Parent(), &shadows->GetTransform());
    EXPECT_EQ(shadow->MimicGraphic(), element.Image());
    auto& transform = element.GetTransform();
    // Position, rotation and scale all differ from their defaults, so a value that is not copied
    // shows up.
    transform.SetPosition({0.5f, 1, 0});
    transform.SetRotation(Engine::Quaternion::Euler(0, 0, 30));
    transform.SetLocalScale({2, 2, 1});
    element.Image()->SetColor({0.5f, 0.5f, 0.5f, 0.6f}); // fading to grey
    TestSupport::StepFrames(1);

    const auto& copy = shadow->GetTransform();
    // 0.5 + 0.04 and 1 - 0.04: the offset follows the world's axes and is neither turned by the 30
    // degrees nor doubled by the scale.
    TestSupport::ExpectNear(copy.Position(), {0.54f, 0.96f, 0}, 1e-4f); // four canvas units right and down
    EXPECT_NEAR(copy.Rotation().EulerAngles().z, 30, 1e-3f);
    TestSupport::ExpectNear(copy.LossyScale(), transform.LossyScale(), 1e-6f);
    // Black whatever the image's colour, with an alpha of 0.6 / 4 = 0.15. A fading element
    // therefore takes its shadow with it.
    EXPECT_EQ(shadow->Graphic()->Color(), Engine::Color(0, 0, 0, 0.15f));
    EXPECT_EQ(static_cast<Engine::Image*>(shadow->Graphic())->Sprite().Get(), element.Image()->Sprite().Get());
}

TEST_F(ShadowTest, OnlyImagesCanBeCopiedAndAShadowWhoseObjectIsGoneRemovesItself) {
    Element& element = Make(Record(0, 0));
    Shadow* shadow = element.Shadow();
    auto* label = element.LevelDisplay();
    try {
        shadow->Mimic(element, label, {4, -4, 0});
        // Reached only if Mimic accepts the text; the expected exception jumps over it.
        ADD_FAILURE() << "a text is no image";
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(), "Unknown Graphic type: Engine.Text");
    }

    auto* owner = Engine::GameObject::Create("Owner", Engine::GameObject::TransformKind::Rect);
    auto* picture = Engine::GameObject::Create("Picture", Engine::GameObject::TransformKind::Rect);
    picture->SetParent(owner, false);
    auto* image = picture->AddComponent<Engine::Image>();
    // Stands outside the owner's hierarchy, so the owner's destruction does not take it along. The
    // picture goes with its parent, and the shadow has to find that out for itself.
    auto* orphan = Engine::GameObject::Create("Shadow", Engine::GameObject::TransformKind::Rect)->AddComponent<Shadow>();
    orphan->Mimic(*image, {4, -4, 0});
    const Engine::Ref<Shadow> watched(orphan); // taken while it lives: the pointer dangles after
    Engine::Object::Destroy(owner);
    TestSupport::StepFrames(2);
    EXPECT_TRUE(watched.IsNullOrDestroyed());
}

// Channel 0 is red, 1 is green and any other number blue. Comparing one channel is enough where
// the colours in question differ in it. The object must carry a ParticleSystem as well.
float StartColorOf(const ParticleInitializer& particles, int channel) {
    const Engine::Color color = particles.GetComponent<Engine::ParticleSystem>()->main.startColor.Color();
    return channel == 0 ? color.r : channel == 1 ? color.g : color.b;
}

TEST_F(FieldTest, BurstsTakeTheElementsSizeAndTheirOrderAmongTheirSiblings) {
    struct Case {
        float scale;
        int index;
        int maxParticles;
        float speed;
        float lifetime;
    };
    // Index 1 and 2 divide the speed of 20 by 2 and by 3. Scale 4 doubles particles and lifetime
    // compared with scale 1 and divides the speed by the square root of 2, about 14.14.
    const Case cases[] = {{1, 0, 15, 20, 1}, {1, 1, 15, 10, 1}, {1, 2, 15, 20.0f / 3, 1}, {4, 0, 30, 20 / std::sqrt(2.0f), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " index " << c.index);
        ElementData record = Record(0, 0);
        record.Scale = {c.scale, c.scale};
        Element& element = Make(record);
        auto* particles = element.GetComponentInChildren<ParticleInitializer>(true);
        ASSERT_NE(particles, nullptr);
        // Repeats the set-up with the index of the case, which overrides the order that Make gave
        // the burst.
        particles->Init(record.ColorId, record.Scale, c.index);
        const auto& system = *particles->GetComponent<Engine::ParticleSystem>();
        EXPECT_EQ(system.main.maxParticles, c.maxParticles);
        EXPECT_NEAR(system.main.startSpeedMultiplier, c.speed, 1e-4f);
        const auto* module = particles->GetComponent<Kestro::Skyrondel::Effects::ParticleSystemExtensions::ParticleInstanceModule>();
        ASSERT_NE(module, nullptr);
        EXPECT_NEAR(module->startVelocity.y.Constant(), system.main.startSpeed.Constant() * c.speed, 1e-5f)
            << "the module sends the particles off at the burst's speed";
        EXPECT_NEAR(system.main.startLifetimeMultiplier, c.lifetime, 1e-5f);
        // The particles have to be fully transparent by half of their lifetime.
        EXPECT_EQ(system.colorOverLifetime.color.gradientMax.Evaluate(0.5f).a, 0);
        element.Deactivate();
    }
}

TEST_F(FieldTest, ADiamondElementBurstsInGoldAndYellowAndAfterASecondChanceInItsPaletteColour) {
    ElementData record = Record(0, 0);
    record.hasDiamond = true;
    record.ColorId = 3;
    // Set before Make. The blue of 0.3 tells this entry from the other six, which have 0.2.
    palette->SetColor(3, {0.1f, 0.2f, 0.3f, 1});
    Element& element = Make(record);
    auto bursts = element.GetComponentsInChildren<ParticleInitializer>(true);
    ASSERT_EQ(bursts.size(), 2u);
    // Order decides the colour: the first burst is gold, the second yellow. The palette entry is
    // not used while the element has its diamond.
    EXPECT_EQ(StartColorOf(*bursts[0], 1), Element::GOLD_COLOR.g);
    EXPECT_EQ(StartColorOf(*bursts[1], 1), Element::YELLOW_COLOR.g);

    Kestro::Skyrondel::UI::Popups::GameOverScreen::OnSecondChance.Raise();
    // Both existing bursts change colour without being built again.
    for (auto* burst : bursts) EXPECT_EQ(StartColorOf(*burst, 2), 0.3f);
}

TEST_F(FieldTest, BurstsTakeTheNewPalettesColourWhenThePaletteChanges) {
    ElementData record = Record(0, 0);
    record.ColorId = 2;
    Element& element = Make(record);
    const auto bursts = element.GetComponentsInChildren<ParticleInitializer>(true);
    ASSERT_EQ(bursts.size(), 2u);
    // Differs from the fixture's palette in green, 0.6 against 0.5, so a burst that kept its old
    // colour fails below.
    auto next = std::make_shared<Kestro::Skyrondel::ColorGroup>(1, Engine::Color::White(), Engine::Color::Black(),
                                                                std::vector<Engine::Color>(7, {0.3f, 0.6f, 0.9f, 1}));
    next->BecomeActive();
    for (auto* burst : bursts) {
        EXPECT_EQ(StartColorOf(*burst, 1), 0.6f);
        // The colour is held in two places, the start colour and the gradient over the lifetime,
        // and both have to change.
        EXPECT_EQ(burst->GetComponent<Engine::ParticleSystem>()->colorOverLifetime.color.gradientMax.Evaluate(0).g, 0.6f);
    }
}

} // namespace
