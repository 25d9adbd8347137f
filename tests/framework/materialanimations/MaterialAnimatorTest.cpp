/*
 * Runs animator components on a sprite renderer and reads back the material values they write. An
 * animator turns its timer into a sample by animation type, writes the resulting value to its
 * material and only then advances the timer by game time; the finished event comes with the end
 * value. Animators are configured before they join their object, because creation already resolves
 * the material and writes a first value. The expected numbers follow from a frame step of 0.0625
 * seconds.
 */
#include "framework/materialanimations/MaterialColorAnimator.h"
#include "framework/materialanimations/MaterialFloatAnimator.h"
#include "framework/materialanimations/MaterialTextureOffset.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

using namespace Kestro::Packages::MaterialAnimations;
using Engine::GameObject;
using TestSupport::StepFrames;

constexpr const char* Glow = "_Glow";

// A float animator from 0 to 10 on a sprite renderer whose shared material has "_Glow".
struct Fixture {
    GameObject* object = GameObject::Create("Animated");
    Engine::SpriteRenderer* renderer = object->AddComponent<Engine::SpriteRenderer>();
    std::shared_ptr<Engine::Material> shared = std::make_shared<Engine::Material>("Shared");
    int finished = 0;

    // The property is set before animators are added, since they warn about one that their
    // material lacks.
    Fixture() {
        shared->SetFloat(Glow, 0);
        renderer->SetSharedMaterial(shared);
    }

    // type_identity_t keeps A from being deduced from the argument, so a plain lambda converts to
    // the std::function. Settings and event listener are in place before AddComponent, because the
    // animator reads its settings on creation. The listener holds this, so the fixture has to
    // outlive the frames it steps; the returned pointer is not an owning one.
    template <class A = MaterialFloatAnimator>
    A* Add(AnimationType type, float duration, const std::type_identity_t<std::function<void(A&)>>& configure = nullptr) {
        auto animator = std::make_shared<A>();
        animator->Value = Glow;
        animator->TypeOfAnimation = type;
        animator->Duration = duration;
        // Compiled for the float animator only, as 10 is an end value for floats.
        if constexpr (std::is_same_v<A, MaterialFloatAnimator>) animator->EndValue = 10;
        if (configure) configure(*animator);
        animator->EventAnimationFinished.Add([this] { ++finished; });
        object->AddComponent(animator);
        return animator.get();
    }
    // Reads what the renderer draws, whichever material the animator has put there.
    float Written() const { return renderer->DrawnMaterial()->GetFloat(Glow); }
};

TEST(MaterialAnimators, TheSampleFollowsTheTimerByAnimationType) {
    struct Case {
        AnimationType type;
        float duration, timer;
        bool inverse;
        float sample, timerAfter;
    };
    // Ping mirrors past the duration, so 1.5 gives 0.5, and its timer folds after two durations:
    // 2.25 becomes 0.25. Loop wraps after one, 1.25 to 0.25. Once holds at 1 and leaves the timer
    // at 3. Inverse takes the complement: 0.5 of 2 is 0.25, giving 0.75. A duration of 0 gives the
    // sample 0.
    for (const Case& c : {Case{AnimationType::Ping, 1, 0.25f, false, 0.25f, 0.25f},
                          Case{AnimationType::Ping, 1, 1.5f, false, 0.5f, 1.5f},
                          Case{AnimationType::Ping, 1, 2.25f, false, 0.25f, 0.25f},
                          Case{AnimationType::Loop, 1, 1.25f, false, 0.25f, 0.25f},
                          Case{AnimationType::Once, 2, 3, false, 1, 3},
                          Case{AnimationType::Once, 2, 0.5f, true, 0.75f, 0.5f},
                          Case{AnimationType::Loop, 0, 0.5f, false, 0, 0.5f}}) {
        Fixture f;
        MaterialFloatAnimator* animator = f.Add(c.type, c.duration);
        animator->CurrentTimer = c.timer;
        animator->PlayInverse = c.inverse;
        EXPECT_FLOAT_EQ(animator->GetSample(0), c.sample) << static_cast<int>(c.type) << " at " << c.timer;
        EXPECT_FLOAT_EQ(animator->CurrentTimer, c.timerAfter);
    }
    Fixture f;
    MaterialFloatAnimator* animator = f.Add(AnimationType::Loop, 1);
    animator->TypeOfAnimation = static_cast<AnimationType>(3);
    EXPECT_THROW(animator->GetSample(0), Engine::ArgumentOutOfRangeException);
}

TEST(MaterialAnimators, EachFrameWritesTheValueAtTheTimeBeforeItsAdvance) {
    Fixture f;
    f.Add(AnimationType::Loop, 1);
    EXPECT_EQ(f.Written(), 0) << "the raw start value at creation";
    StepFrames(1);
    EXPECT_EQ(f.Written(), 0) << "the first frame writes the start time's value";
    StepFrames(1);
    EXPECT_FLOAT_EQ(f.Written(), 10 * 0.0625f);
    Engine::Time::SetTimeScale(0);
    StepFrames(2);
    // The second frame had already moved the timer to 0.125; with time stopped, both further
    // frames write that value again.
    EXPECT_FLOAT_EQ(f.Written(), 10 * 0.125f) << "scaled time";
    Engine::Time::SetTimeScale(1);
}

TEST(MaterialAnimators, TheFinishedEventFiresOnceWhenTheValueReachesItsEnd) {
    struct Case {
        const char* what;
        AnimationType type;
        float duration;
        std::function<void(MaterialFloatAnimator&)> configure;
        int frames, finished;
        float firstWritten;
    };
    // frames is the frame in which the event is due. The first frame writes time 0, so an end at 2
    // seconds, 32 steps of 0.0625, is written in frame 33, and one at 1 second in frame 17.
    const Case cases[] = {
        {"once, 2 s", AnimationType::Once, 2, nullptr, 33, 1, 0},
        {"ping at its turn, once though it runs on", AnimationType::Ping, 1, nullptr, 17, 1, 0},
        {"inverse starts at the end, fires at 0", AnimationType::Once, 1,
         [](MaterialFloatAnimator& a) { a.PlayInverse = true; }, 17, 1, 10},
        {"inverse, duration 0: the first frame", AnimationType::Loop, 0,
         [](MaterialFloatAnimator& a) { a.PlayInverse = true; }, 1, 1, 10},
        {"a curve short of 1 never fires", AnimationType::Once, 1,
         [](MaterialFloatAnimator& a) { a.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 0.9f); }, 40, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Add(c.type, c.duration, c.configure);
        EXPECT_FLOAT_EQ(f.Written(), c.firstWritten) << c.what;
        // Stops one frame short to catch an early event; the 16 frames after the due one would
        // show a second firing.
        StepFrames(c.frames - 1);
        EXPECT_EQ(f.finished, 0) << c.what << ": not before its frame";
        StepFrames(1 + 16);
        EXPECT_EQ(f.finished, c.finished) << c.what;
    }
}

TEST(MaterialAnimators, ResetRearmsTheFinishedEvent) {
    Fixture f;
    MaterialFloatAnimator* animator = f.Add(AnimationType::Once, 0.25f);
    // The end at 0.25 seconds is written in the fifth frame; six leave one to spare.
    StepFrames(6);
    EXPECT_EQ(f.finished, 1);
    animator->Reset();
    EXPECT_EQ(animator->CurrentTimer, 0);
    StepFrames(6);
    EXPECT_EQ(f.finished, 2);
}

TEST(MaterialAnimators, AnOwnMaterialCopyIsDestroyedWithTheAnimatorASharedOneIsKept) {
    Fixture f;
    MaterialFloatAnimator* animator = f.Add(AnimationType::Loop, 1);
    // Held here so that the material can still be asked after the animator is gone.
    std::shared_ptr<Engine::Material> copy = animator->TheMaterial;
    EXPECT_FALSE(animator->UsesSharedMaterial);
    EXPECT_NE(copy, f.shared);
    EXPECT_EQ(f.renderer->DrawnMaterial(), copy.get());
    Engine::Object::Destroy(animator);
    StepFrames(1);
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_EQ(f.renderer->DrawnMaterial(), f.shared.get()) << "the renderer draws its shared material again";

    MaterialFloatAnimator* onShared =
        f.Add(AnimationType::Loop, 1, [&f](MaterialFloatAnimator& a) { a.TheMaterial = f.shared; }); // as a scene sets it
    EXPECT_TRUE(onShared->UsesSharedMaterial);
    Engine::Object::Destroy(onShared);
    StepFrames(1);
    EXPECT_FALSE(f.shared->IsDestroyed());
}

TEST(MaterialAnimators, CreationNeedsAMaterialOrARendererAndWarnsOfAnUnknownProperty) {
    GameObject* bare = GameObject::Create("Bare");
    {
        // Ends before the second capture starts, so that one counts only the lines of its own
        // part.
        TestSupport::LogCapture log;
        bare->AddComponent<MaterialFloatAnimator>();
        StepFrames(2); // and it writes nowhere afterwards
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception,
                                 "NullReferenceException: No material assigned to the material animator and 'Bare' has no renderer"));
    }

    TestSupport::LogCapture log;
    auto unknown = std::make_shared<MaterialColorAnimator>();
    unknown->Value = "_Tint";
    unknown->TheMaterial = std::make_shared<Engine::Material>("Plain");
    unknown->EndValue = Engine::Color::Black();
    bare->AddComponent(unknown);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].severity, Engine::ConsoleSeverity::Warning);
    EXPECT_NE(log.Lines()[0].message.find("_Tint"), std::string::npos);
    EXPECT_EQ(unknown->TheMaterial->GetColor("_Tint"), Engine::Color::White()) << "written under its id all the same";
}

TEST(MaterialAnimators, TheTextureOffsetScrollsTheMainTextureOrANamedVector) {
    Fixture f;
    f.Add<MaterialTextureOffset>(AnimationType::Loop, 1, [](MaterialTextureOffset& a) {
        a.Value.clear();
        a.Speed = {2, -4};
    });
    StepFrames(5);
    // The fifth frame writes time 0.25, four steps of 0.0625, and the speed of 2 and -4 times that
    // is 0.5 and -1.
    EXPECT_EQ(f.renderer->DrawnMaterial()->MainTextureOffset(), Engine::Vector2(0.5f, -1));

    Fixture named;
    named.shared->SetVector("_Scroll", {});
    named.Add<MaterialTextureOffset>(AnimationType::Loop, 1, [](MaterialTextureOffset& a) {
        a.Value = "_Scroll";
        a.Speed = {2, -4};
    });
    StepFrames(5);
    EXPECT_EQ(named.renderer->DrawnMaterial()->GetVector("_Scroll"), Engine::Vector4(0.5f, -1, 0, 0));
    EXPECT_EQ(named.renderer->DrawnMaterial()->MainTextureOffset(), Engine::Vector2(0, 0));
}

TEST(MaterialAnimators, RandomStartsDifferAndRepeatUnderASeed) {
    auto starts = [](std::uint32_t seed) {
        Engine::Random::Seed(seed);
        Fixture f;
        auto random = [](MaterialFloatAnimator& a) { a.StartRandom = true; };
        // A braced list is evaluated from left to right, so first is the first draw after seeding
        // and the two runs can be compared.
        return std::pair{f.Add(AnimationType::Loop, 1, random)->CurrentTimer, f.Add(AnimationType::Loop, 1, random)->CurrentTimer};
    };
    const auto first = starts(7);
    EXPECT_NE(first.first, first.second);
    EXPECT_EQ(starts(7), first);
}

} // namespace
