/*
 * Tests both kinds of firework the manager offers: rockets that climb and burst, and a particle
 * firework with a launch and an explosion sound. Each test builds a manager from a template text,
 * starts one kind and steps small frames while it reads positions, colours, particle systems and
 * sound sources. The rockets take their colours from the current palette, which the fixture
 * therefore sets before a manager is made.
 */
#include "gameplay/effects/FireworkManager.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/logging/Log.h"
#include "gameplay/palettes/ColorGroup.h"
#include "platform/DataDirectory.h"
#include "services/audio/SfxManager.h"
#include "support/ConsoleCapture.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::SfxManager;
using Kestro::Skyrondel::Effects::FireworkManager;
using Kestro::Skyrondel::Effects::FireworkRocket;

// Seconds per step. Small steps keep the error small when a flight of less than a second is timed.
constexpr float Frame = 0.01f;

// The game's rocket template and sounds under a manager whose firework is one short burst.
std::string ManagerTemplate(int rockets, bool launchClip) {
    // Without a launch clip the field is left out of the text altogether. The burst emits its five
    // particles at time 0, and with 0.1 s of duration and 0.2 s of particle life the firework is
    // over within 0.3 s.
    return R"({"name": "Fireworks", "components": [
      {"type": "Engine.AudioSource"},
      {"type": "Kestro.Skyrondel.Effects.FireworkManager", "fields": {"rocketCount": )" +
           std::to_string(rockets) + R"(, "rocketTemplate": "Templates/FireworkRocket",
       )" + (launchClip ? R"("launchAudio": "Sounds/firework_launch", )" : "") + R"("explosionAudio": "Sounds/firework_explosion"}}],
     "children": [{"name": "Firework", "components": [{"type": "Engine.ParticleSystem", "fields": {
        "main": {"loop": false, "playOnAwake": false, "duration": 0.1, "startLifetime": {"constant": 0.2}, "stopAction": "Callback"},
        "emission": {"rateOverTime": {"constant": 0}, "bursts": [{"time": 0, "count": 5}]}}}]}]})";
}

class FireworkTest : public ::testing::Test {
protected:
    // The data directory points into a temporary one for the length of a test. The palette's reds
    // are 0, 0.1, 0.2 and so on, so a red value alone tells which palette colour was taken.
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string());
        std::vector<Engine::Color> colors;
        for (int i = 0; i < 6; ++i) colors.emplace_back(static_cast<float>(i) / 10, 0, 0, 1);
        palette = std::make_shared<ColorGroup>(0, Engine::Color::White(), Engine::Color::Black(), colors);
        palette->BecomeActive();
    }
    // Runs before the fixture's members are destroyed, so the option is dropped while the
    // temporary directory still exists.
    void TearDown() override { Platform::DataDirectory::Reset(); }

    static FireworkManager& MakeManager(int rockets, bool launchClip = true) {
        const auto description = Engine::Template::FromText(ManagerTemplate(rockets, launchClip), "Fireworks.json");
        return *Engine::Instantiate(*description)->GetComponent<FireworkManager>();
    }
    static std::vector<FireworkRocket*> Row(const FireworkManager& manager) {
        std::vector<FireworkRocket*> row;
        for (const auto& rocket : manager.Rockets()) row.push_back(rocket.Get());
        return row;
    }
    // Asks which clip a source holds, not whether it is still sounding, so a short sound is found
    // even after it has ended.
    static bool Played(const SfxManager& sfx, const std::string& clip) {
        return std::any_of(sfx.Elements().begin(), sfx.Elements().end(), [&](const auto& source) {
            return source->Clip() && source->Clip()->Name().find(clip) != std::string::npos;
        });
    }

    TestSupport::TemporaryDirectory temporary;
    std::shared_ptr<ColorGroup> palette;
};

TEST_F(FireworkTest, TheRocketsStandEvenlyInTheRowWithASmallSidewaysOffset) {
    struct Case {
        int rockets;
        std::vector<float> x;
    };
    // Neighbours stand 0.8 apart around 0: five rockets give -1.6 to 1.6, a single one stands in
    // the middle.
    for (const Case& c : {Case{5, {-1.6f, -0.8f, 0, 0.8f, 1.6f}}, Case{1, {0}}}) {
        SCOPED_TRACE(c.rockets);
        FireworkManager& manager = MakeManager(c.rockets);
        ASSERT_EQ(manager.Rockets().size(), c.x.size());
        manager.OnWin();
        const auto row = Row(manager);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Engine::Vector3 at = row[i]->GetTransform().LocalPosition();
            // The sideways offset may be up to 0.3 either way, the rest is rounding.
            EXPECT_NEAR(at.x, c.x[i], 0.3f + 1e-4f);
            EXPECT_FLOAT_EQ(at.z, -1);
            const float size = row[i]->Scale().x;
            EXPECT_GE(size, 0.5f);
            EXPECT_LE(size, 2);
            // Body and trail both follow the one random size: a size of 2 gives a scale of 0.5 and
            // a trail width of 0.3.
            EXPECT_FLOAT_EQ(row[i]->GetTransform().LocalScale().x, size / 4);
            EXPECT_FLOAT_EQ(row[i]->Trail()->Style().widthMultiplier, 0.15f * size);
        }
    }
}

TEST_F(FireworkTest, FromLeftToRightTheRocketsAlternateBetweenPaletteColoursOneAndFour) {
    FireworkManager& manager = MakeManager(5);
    manager.OnWin();
    auto row = Row(manager);
    // Two neighbours can come at most 0.6 closer and stand 0.8 apart, so the offsets never swap
    // them and sorting by x gives the order of the row.
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->GetTransform().LocalPosition().x < b->GetTransform().LocalPosition().x; });
    for (std::size_t k = 0; k < row.size(); ++k) {
        // Five rockets take the colours 1, 4, 1, 4, 1, which are the reds 0.1 and 0.4. Body,
        // particles and the trail's end must agree.
        const Engine::Color expected = palette->GetColor(k % 2 == 0 ? 1 : 4);
        EXPECT_FLOAT_EQ(row[k]->Color().r, expected.r);
        EXPECT_FLOAT_EQ(row[k]->ParticleSystem()->main.startColor.Color().r, expected.r);
        EXPECT_FLOAT_EQ(row[k]->Trail()->Style().EndColor().r, expected.r);
    }
}

TEST_F(FireworkTest, ARocketBurstsAtTheTopOfItsFlight) {
    struct Case {
        float speed;
        float acceleration;
        float top;
    };
    // The climb ends when the speed is used up, after speed divided by deceleration: 20 / 50 = 0.4
    // s and 25 / 45 = 0.5556 s.
    for (const Case& c : {Case{20, -50, 0.4f}, Case{25, -45, 0.5556f}}) {
        SCOPED_TRACE(c.speed);
        FireworkManager& manager = MakeManager(1);
        FireworkRocket& rocket = *manager.Rockets().front();
        // Must come before the two setters, which replace the random flight with the known one of
        // the case.
        rocket.Randomize();
        rocket.Animation()->SetStartForce({0, c.speed});
        rocket.Animation()->SetAcceleration({0, c.acceleration});
        manager.StartRoutine(rocket.Launch());
        EXPECT_TRUE(rocket.Renderers().front()->Enabled());
        EXPECT_FALSE(rocket.ParticleSystem()->IsPlaying());

        // The body being switched off marks the burst. The limit of one second of game time ends
        // the loop for a rocket that never bursts, and the time check below then fails.
        const double start = Engine::Time::GameTimeExact();
        while (rocket.Renderers().front()->Enabled() && Engine::Time::GameTimeExact() - start < 1) TestSupport::StepFrames(1, Frame);

        EXPECT_NEAR(Engine::Time::GameTimeExact() - start, c.top, 2.5 * Frame);
        EXPECT_TRUE(rocket.ParticleSystem()->IsPlaying());
        EXPECT_TRUE(rocket.Animation()->IsAborted());
    }
}

// The flight's tween runs on real time while its climb runs on game time.
TEST_F(FireworkTest, ARocketPausedInItsClimbStillBurstsWhenItsFlightEnds) {
    FireworkManager& manager = MakeManager(1);
    FireworkRocket& rocket = *manager.Rockets().front();
    rocket.Randomize();
    const Engine::RoutineHandle flight = manager.StartRoutine(rocket.Launch());
    // Remembers a burst seen in any frame, because the particles may have stopped again by the end
    // of the run.
    bool burst = false;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            TestSupport::StepFrames(1, Frame);
            burst = burst || rocket.ParticleSystem()->IsPlaying();
        }
    };
    // Five frames are 0.05 s, so the rocket is still climbing when time stops. The pause then
    // lasts 1.5 s of real time, in which the tween can finish but the climb gains no height. The
    // last 300 frames give the flight 3 s to end.
    run(5);
    Engine::Time::SetTimeScale(0);
    run(150);
    Engine::Time::SetTimeScale(1);
    run(300);
    EXPECT_TRUE(burst);
    EXPECT_FALSE(rocket.Renderers().front()->Enabled());
    EXPECT_FALSE(flight.IsRunning());
}

TEST_F(FireworkTest, TheParticleFireworkPlaysWithItsLaunchSoundAndEndsWithItsExplosion) {
    SfxManager& sfx = *Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    FireworkManager& manager = MakeManager(2);

    manager.StartFirework();

    EXPECT_TRUE(manager.ParticleSystem()->IsPlaying());
    EXPECT_EQ(manager.ParticleSystem()->GetGameObject()->Name(), "Firework");
    EXPECT_TRUE(Played(sfx, "firework_launch"));
    EXPECT_FALSE(Played(sfx, "firework_explosion"));
    // The particle firework leaves the rockets alone; they have a launch of their own.
    for (const auto& rocket : manager.Rockets()) EXPECT_FALSE(rocket->ParticleSystem()->IsPlaying());
    // 30 frames of 0.01 s are the 0.3 s in which emission and particles end, and the end brings
    // the explosion sound.
    TestSupport::StepFrames(30, Frame);
    EXPECT_TRUE(manager.ParticleSystem()->IsStopped());
    EXPECT_TRUE(Played(sfx, "firework_explosion"));
}

TEST_F(FireworkTest, WithoutALaunchClipTheFireworkStillPlaysAndTheSoundEffectsWarn) {
    Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    FireworkManager& manager = MakeManager(0, false);
    Kestro::Skyrondel::Utility::Logging::Log::UseConsoleLogger(true);
    TestSupport::ConsoleCapture console;

    manager.StartFirework();

    EXPECT_TRUE(manager.ParticleSystem()->IsPlaying());
    // Both streams are searched, so it does not matter which one the warning is written to.
    EXPECT_NE((console.Out() + console.Err()).find("Tried to play NULL audio"), std::string::npos);
}

} // namespace
