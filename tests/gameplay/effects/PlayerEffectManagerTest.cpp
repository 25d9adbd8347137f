/*
 * Checks that an effect attached to a ball collects its trails and particle systems, and that
 * those systems emit only while the ball is in the air. AddEffect puts a copy of an effect
 * template under the ball's image; a test then changes the grounded state, calls the manager or
 * raises a dialog event, and looks at which systems emit. The dialog events are static and outlive
 * a test's objects, so a manager has to give up its subscriptions when it is destroyed.
 */
#include "gameplay/effects/PlayerEffectManager.h"

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "gameplay/player/BallFixture.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using BallTesting::BallTest;
using Engine::ParticleSystem;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::TrailEffects::PlayerEffectManager;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;

// Two systems, one nested in the other and one inactive, and a trail.
const char* EffectTemplate = R"({"name": "Effect",
  "components": [{"type": "Kestro.Skyrondel.PlayerManagement.TrailEffects.PlayerEffectManager"}],
  "children": [
    {"name": "Trail", "components": [{"type": "Engine.TrailRenderer"}]},
    {"name": "Sparks", "components": [{"type": "Engine.ParticleSystem",
        "fields": {"main": {"playOnAwake": false, "startLifetime": {"constant": 5}}, "emission": {"rateOverTime": {"constant": 20}}}}],
     "children": [{"name": "Inner", "active": false, "components": [{"type": "Engine.ParticleSystem",
        "fields": {"main": {"playOnAwake": false}}}]}]}]})";

class PlayerEffectManagerTest : public BallTest {
protected:
    // The parent passed here is the only link the test gives between the effect and the ball, so
    // the effect has to be placed under the ball's image.
    static PlayerEffectManager& AddEffect(BasePlayer& ball, const Engine::Template& effect) {
        Engine::GameObject* copy = Engine::Instantiate(effect, &ball.Image()->GetTransform());
        return *copy->GetComponent<PlayerEffectManager>();
    }
    static PlayerEffectManager& AddEffect(BasePlayer& ball) {
        // Parsed on the first call and shared by the later ones; each call still makes its own
        // copy of the objects.
        static const auto effect = Engine::Template::FromText(EffectTemplate, "Effect.json");
        return AddEffect(ball, *effect);
    }
    static bool AllEmitting(const PlayerEffectManager& manager) {
        for (const auto& system : manager.Systems())
            if (!system->IsEmitting()) return false;
        // An empty list counts as a failure. Otherwise a manager that had found no systems would
        // pass as emitting.
        return !manager.Systems().empty();
    }
    // True for an empty list as well, so on its own it does not prove that the manager found
    // anything.
    static bool NoneEmitting(const PlayerEffectManager& manager) {
        for (const auto& system : manager.Systems())
            if (system->IsEmitting()) return false;
        return true;
    }
};

TEST_F(PlayerEffectManagerTest, ItFindsEveryTrailAndSystemAndPlaysThemOnlyWhileTheBallFlies) {
    BasePlayer& ball = MakeBall();
    PlayerEffectManager& effects = AddEffect(ball);
    ASSERT_EQ(effects.Trails().size(), 1u);
    // The inactive nested system is counted too, and AllEmitting below expects it to run like the
    // outer one.
    ASSERT_EQ(effects.Systems().size(), 2u);

    // On the ground a start request has no effect and needs no error.
    ball.SetIsGrounded(true);
    effects.TryStartEffects();
    EXPECT_TRUE(NoneEmitting(effects));

    ball.SetIsGrounded(false);
    effects.SetEffectsActive(true);
    EXPECT_TRUE(AllEmitting(effects));
    // At 20 particles a second, two frames of 1/16 s are time for 2.5, enough to have at least one
    // out. With a lifetime of 5 s none of them expires before the second count.
    TestSupport::StepFrames(2);
    const int out = effects.Systems().front()->ParticleCount();
    ASSERT_GT(out, 0);

    effects.SetEffectsActive(false);
    effects.StopEffects();
    EXPECT_TRUE(NoneEmitting(effects));
    // Stopping ends only the emission: the particles already out stay and live on, so the count is
    // the same as before.
    EXPECT_EQ(effects.Systems().front()->ParticleCount(), out);
}

TEST_F(PlayerEffectManagerTest, ThePauseDialogAndASecondChanceSwitchTheEffects) {
    BasePlayer& ball = MakeBall();
    PlayerEffectManager& effects = AddEffect(ball);
    ball.SetIsGrounded(false);
    effects.TryStartEffects();

    // The ball stays in the air through the next three events, so each change comes from the event
    // itself.
    BackToMainDialog::OnAppear.Raise();
    EXPECT_TRUE(NoneEmitting(effects));
    BackToMainDialog::OnStayInGame.Raise();
    EXPECT_TRUE(AllEmitting(effects));
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_TRUE(NoneEmitting(effects));

    // Returning to the game goes through the same ground check as a normal start, so it must not
    // switch on the effects of a ball at rest.
    ball.SetIsGrounded(true);
    BackToMainDialog::OnStayInGame.Raise();
    EXPECT_TRUE(NoneEmitting(effects));
}

TEST_F(PlayerEffectManagerTest, ADestroyedManagerLeavesTheDialogEvents) {
    // The counts are taken before the manager exists. Comparing against them works whatever other
    // subscribers there are.
    const std::size_t appear = BackToMainDialog::OnAppear.Count();
    const std::size_t stay = BackToMainDialog::OnStayInGame.Count();
    const std::size_t secondChance = GameOverScreen::OnSecondChance.Count();
    BasePlayer& ball = MakeBall();
    PlayerEffectManager& effects = AddEffect(ball);
    // Destroyed immediately, not at the end of a frame, because the counts are read straight
    // afterwards.
    Engine::Object::DestroyImmediate(effects.GetGameObject());

    EXPECT_EQ(BackToMainDialog::OnAppear.Count(), appear);
    EXPECT_EQ(BackToMainDialog::OnStayInGame.Count(), stay);
    EXPECT_EQ(GameOverScreen::OnSecondChance.Count(), secondChance);
}

// Each built-in skin's effect follows the ball: a trail, and particles that start in flight.
TEST_F(PlayerEffectManagerTest, EveryBuiltInSkinEffectHasATrailAndParticlesThatRunInFlight) {
    for (const char* skin : {"classic", "ember", "frost", "leaf", "ocean", "night"}) {
        SCOPED_TRACE(skin);
        auto* effect = Engine::Resources::Load<Engine::Template>(std::string("Skins/EffectData/") + skin + "_effect");
        ASSERT_NE(effect, nullptr);
        BasePlayer& ball = MakeBall();
        PlayerEffectManager& effects = AddEffect(ball, *effect);
        EXPECT_FALSE(effects.Trails().empty());
        // The template must not start its own systems on creation: a new effect is silent until
        // the ball flies and a start is requested.
        EXPECT_TRUE(NoneEmitting(effects));
        ball.SetIsGrounded(false);
        effects.TryStartEffects();
        EXPECT_TRUE(AllEmitting(effects));
    }
}

} // namespace
