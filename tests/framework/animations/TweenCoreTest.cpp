/*
 * Fixes the life cycle every tween shares: start, updates, end, and the callbacks around them. A
 * recording tween writes down each step with the run time it saw, and the tests compare whole
 * lists, so an extra, lacking or misplaced step fails. The start runs inside the starting call;
 * each frame then adds its real time and updates, and the first frame past the duration updates
 * once more and ends. Other tests alter that course by pause, abort, late updates or a wrong
 * target.
 */
#include "framework/animations/AnimationData.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using Kestro::Skyrondel::Utility::Animations::AnimationDataOf;
using TestSupport::StepFrames;
using Strings = std::vector<std::string>;

// Writes each step with the run time it sees.
class RecordingTween : public AnimationDataOf<Engine::Transform> {
public:
    Strings steps;
    // Gets one entry per Update, so index 3 is the fourth update.
    std::vector<float> progress;
    bool late = false;

    bool RunInLateUpdate() const override { return late; }
    void Start() override { steps.push_back("Start " + Seconds()); }
    void Update() override {
        steps.push_back("Update " + Seconds());
        progress.push_back(Progress());
    }
    void End() override { steps.push_back("End " + Seconds()); }

private:
    // Counts in whole frames of 1/16 s; rounding hides small float errors, which would otherwise
    // break the comparison of strings.
    std::string Seconds() const { return std::to_string(static_cast<int>(std::lround(Runtime() * 16))) + "/16"; }
};

// Starts a tween from within a frame's Update, which a test calling from outside the frame cannot
// do.
class Host : public Engine::Behaviour {
public:
    std::shared_ptr<RecordingTween> startInUpdate;
    void Update() override {
        // The exchange empties the pointer as it is read, so the tween starts once and not again
        // in every frame.
        if (startInUpdate) BehaviourAnimationExtension::RunAnimation(*this, std::exchange(startInUpdate, nullptr));
    }
};

class TweenCore : public ::testing::Test {
protected:
    Engine::GameObject* object = Engine::GameObject::Create("Tweened");
    Host* host = object->AddComponent<Host>();
    std::shared_ptr<RecordingTween> tween = std::make_shared<RecordingTween>();
};

TEST_F(TweenCore, UpdatesEveryFrameAndRunsTwiceBeforeEndingOnceThePastTheTime) {
    tween->SetAnimationTime(0.25f); // four frames of 1/16 s
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, tween);
    EXPECT_EQ(tween->steps, Strings{"Start 0/16"}) << "the start frame shows Start alone";
    // The fourth frame reaches 4/16 = 0.25 exactly, and only a run time greater than that ends the
    // tween.
    StepFrames(4);
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 1/16", "Update 2/16", "Update 3/16", "Update 4/16"}))
        << "at exactly the time it goes on";
    EXPECT_TRUE(handle.IsRunning());
    StepFrames(1);
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 1/16", "Update 2/16", "Update 3/16", "Update 4/16",
                                     "Update 5/16", "Update 5/16", "End 5/16"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(tween->HasFinished());
}

TEST_F(TweenCore, CountsRealTimeSoItRunsWhileTheTimeScaleIsZero) {
    Engine::Time::SetTimeScale(0);
    tween->SetAnimationTime(0.125f);
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    // Two frames fill 0.125 s, the third passes it, although game time has not moved.
    StepFrames(3);
    EXPECT_EQ(tween->steps.back(), "End 3/16");
}

TEST_F(TweenCore, ZeroTimeEndsOnTheSecondStepWithFullOrInfiniteProgress) {
    // No duration is set, so it is 0.
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    EXPECT_EQ(tween->steps.size(), 1u) << "0 <= 0: the first step does not end";
    StepFrames(1);
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 1/16", "Update 1/16", "End 1/16"}));
    EXPECT_TRUE(std::isinf(tween->progress.back())) << "no easing: not clamped";

    auto eased = std::make_shared<RecordingTween>();
    eased->SetEasing(Easing::Out);
    eased->SetEasingType(EasingTypes::Back);
    BehaviourAnimationExtension::RunAnimation(*host, eased);
    // The same infinite ratio goes through an easing here, which clamps it to 1 before the curve
    // is applied.
    StepFrames(1);
    EXPECT_EQ(eased->progress.back(), 1.0f);
}

TEST_F(TweenCore, AnOutBackProgressOvershootsInTheMiddleAndIsOneAtTheEnd) {
    tween->SetAnimationTime(0.5f);
    tween->SetEasing(Easing::Out);
    tween->SetEasingType(EasingTypes::Back);
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    StepFrames(10);
    // The fourth update is at 0.25 s of 0.5 s, the middle, where the Back curve stands at about
    // 1.088. The last updates lie past the duration and are clamped to 1.
    EXPECT_GT(tween->progress[3], 1.0f);
    EXPECT_EQ(tween->progress.back(), 1.0f);
}

TEST_F(TweenCore, APauseStopsTheUpdatesNotTheClock) {
    tween->SetAnimationTime(0.125f);
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    tween->Pause();
    StepFrames(3);
    // The pause holds back the update of each frame, but not the extra one before the end, so just
    // one is recorded. The clock went on and passed 2/16 in the third frame.
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 3/16", "End 3/16"})) << "it ends while paused";

    auto resumed = std::make_shared<RecordingTween>();
    resumed->SetAnimationTime(1);
    BehaviourAnimationExtension::RunAnimation(*host, resumed);
    resumed->Pause();
    // Two frames go by without an update; the one after the pause then sees 3/16 rather than 1/16.
    StepFrames(2);
    resumed->Unpause();
    StepFrames(1);
    EXPECT_EQ(resumed->steps, (Strings{"Start 0/16", "Update 3/16"})) << "it jumps to its clock";
}

TEST_F(TweenCore, AbortEndsAtTheNextStepAndStaysForLaterRuns) {
    tween->SetAnimationTime(1);
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    // Only marks the tween: nothing is recorded until the next frame, which still makes both
    // updates before the end.
    tween->Abort();
    StepFrames(1);
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 1/16", "Update 1/16", "End 1/16"}));

    tween->steps.clear();
    // The run time begins at 0 again but the mark from before remains, so the start step goes
    // straight on to the end. That step has no frame update, which leaves the single closing one.
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 0/16", "End 0/16"})) << "aborted is never reset";
}

TEST_F(TweenCore, CallbacksSurroundTheStepsInOrder) {
    Strings calls;
    // The inner lambda refers to the list itself and copies the text pointer, so the callbacks
    // stay valid after this helper has returned.
    auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    tween->SetOnBeforeStartCallback(note("before-start"));
    tween->SetOnAfterStartCallback(note("after-start"));
    tween->SetOnBeforeUpdateCallback(note("before-update"));
    tween->SetOnAfterUpdateCallback(note("after-update"));
    tween->SetOnBeforeEndCallback(note("before-end"));
    tween->SetOnAfterEndCallback(note("after-end"));
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    EXPECT_EQ(calls, (Strings{"before-start", "after-start"}));
    calls.clear();
    StepFrames(1);
    // With a duration of 0 the first frame is also the last; its two updates each get their own
    // pair of callbacks.
    EXPECT_EQ(calls, (Strings{"before-update", "after-update", "before-update", "after-update", "before-end",
                              "after-end"}));

    calls.clear();
    // Called through the getters in the order of the life cycle, so two that were swapped would
    // change the list.
    for (const auto* callback : {&tween->OnBeforeStartCallback(), &tween->OnAfterStartCallback(),
                                 &tween->OnBeforeUpdateCallback(), &tween->OnAfterUpdateCallback(),
                                 &tween->OnBeforeEndCallback(), &tween->OnAfterEndCallback()})
        (*callback)();
    EXPECT_EQ(calls, (Strings{"before-start", "after-start", "before-update", "after-update", "before-end", "after-end"}))
        << "each getter gives back its own callback";
    EXPECT_FALSE(RecordingTween().OnAfterEndCallback()) << "empty until set";
}

TEST_F(TweenCore, ALateTweenStartedInUpdateFirstUpdatesAtThatFramesEnd) {
    tween->late = true;
    tween->SetAnimationTime(1);
    // Handed to the host instead of started here, so that the start falls inside the frame and the
    // end of that same frame is still to come.
    host->startInUpdate = tween;
    StepFrames(1);
    EXPECT_EQ(tween->steps, (Strings{"Start 0/16", "Update 1/16"}));
}

TEST_F(TweenCore, NoTargetOfTheKindFailsAtTheFirstStep) {
    // The failure is logged and does not leave the starting call, so the capture has to exist
    // first.
    TestSupport::LogCapture log;
    struct OtherKind : Engine::Behaviour {};
    struct OtherTween : AnimationDataOf<OtherKind> {};
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, std::make_shared<OtherTween>());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "Target is not allowed to be NULL"));
}

TEST_F(TweenCore, TheTargetIsTheFirstOfItsKindInTheObjectAndItsChildren) {
    auto child = Engine::GameObject::Create("Child");
    child->SetParent(object);
    auto onChild = std::make_shared<RecordingTween>();
    // Naming the child limits the search to it, though the host sits on the parent. Without a name
    // the search begins at the host's own object, whose transform comes before the child's.
    BehaviourAnimationExtension::RunAnimation(*host, onChild, child);
    EXPECT_EQ(onChild->Target(), &child->GetTransform());
    BehaviourAnimationExtension::RunAnimation(*host, tween);
    EXPECT_EQ(tween->Target(), &object->GetTransform());
}

} // namespace
