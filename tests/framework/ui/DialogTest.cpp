/*
 * Tests Dialog from its hidden start through opening, submitting a result and closing. Show makes
 * the object active and scales it up over several frames; closing scales it down and then
 * deactivates the object. The state therefore changes to Opening or Closing at once, but to Open
 * or Closed only after enough frames have been stepped. A result is stored when it is submitted,
 * outlives the closing and is cleared by the next Show.
 */
#include "framework/ui/Dialog.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::Utility::UI::Dialog;
using Kestro::Skyrondel::Utility::UI::DialogResult;
using Kestro::Skyrondel::Utility::UI::WindowState;
using TestSupport::StepFrames;

// Frames of 1/16 s: the scaling's 0.5 s are 8 frames; it ends in the frame its run time
// first exceeds them.
constexpr int FramesToScale = 9;

Dialog* MakeDialog() { return Engine::GameObject::Create("Dialog")->AddComponent<Dialog>(); }

// Steps through the whole opening, so that a test starts from the Open state.
Dialog* OpenDialog() {
    Dialog* dialog = MakeDialog();
    dialog->Show();
    StepFrames(FramesToScale);
    return dialog;
}

struct CountingDialog : Dialog {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST(Dialog, StartsHiddenAndClosed) {
    auto* dialog = Engine::GameObject::Create("Dialog")->AddComponent<CountingDialog>();
    // Being added to an active object would normally enable the component, so a count of zero
    // shows that the dialog hid the object before that happened.
    EXPECT_EQ(dialog->enables, 0) << "hidden at creation, so never enabled";
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
    EXPECT_EQ(dialog->State(), WindowState::Closed);
    EXPECT_FALSE(dialog->HasResult());
    // Reading a result that is not there throws, so callers check HasResult first.
    EXPECT_THROW(dialog->Result(), Engine::InvalidOperationException);
}

TEST(Dialog, OpensInHalfASecondOfRealTimeAtAnyTimeScale) {
    for (float timeScale : {1.0f, 0.0f}) {
        // At scale 0 game time stands still, so the dialog can open only if its scaling follows
        // unscaled time.
        Engine::Time::SetTimeScale(timeScale);
        Dialog* dialog = MakeDialog();
        dialog->Show();
        EXPECT_EQ(dialog->State(), WindowState::Opening) << timeScale;
        EXPECT_TRUE(dialog->GetGameObject()->ActiveSelf());
        EXPECT_EQ(dialog->GetTransform().LocalScale().x, 0);
        StepFrames(4); // half the time: eased in quadratically, a quarter of the size
        EXPECT_FLOAT_EQ(dialog->GetTransform().LocalScale().x, 0.25f) << timeScale;
        StepFrames(4);
        EXPECT_EQ(dialog->State(), WindowState::Opening) << "0.5 s reached, not yet exceeded";
        StepFrames(1);
        EXPECT_EQ(dialog->State(), WindowState::Open) << timeScale;
        EXPECT_EQ(dialog->GetTransform().LocalScale().x, 1);
    }
}

// Each way of submitting ends in the same stored value: the enum itself, its name in upper or
// lower case, or a plain number, which is taken over as it is. The lambdas capture nothing, so
// they convert to the plain function pointer in Case.
TEST(Dialog, SubmittingAResultStoresItAndCloses) {
    struct Case {
        void (*submit)(Dialog&);
        DialogResult expected;
    };
    for (const Case& c : {Case{[](Dialog& d) { d.SubmitResult(DialogResult::Ok); }, DialogResult::Ok},
                          Case{[](Dialog& d) { d.SubmitResult("yes"); }, DialogResult::Yes},
                          Case{[](Dialog& d) { d.SubmitResult("CANCEL"); }, DialogResult::Cancel},
                          Case{[](Dialog& d) { d.SubmitResult(9); }, static_cast<DialogResult>(9)}}) {
        Dialog* dialog = OpenDialog();
        c.submit(*dialog);
        // The result can be read as soon as it is submitted, before any closing frame has run.
        EXPECT_EQ(dialog->Result(), c.expected);
        EXPECT_EQ(dialog->State(), WindowState::Closing);
        StepFrames(FramesToScale);
        EXPECT_EQ(dialog->State(), WindowState::Closed);
        EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
        EXPECT_EQ(dialog->Result(), c.expected) << "the result outlives the dialog's closing";
    }
}

// The name is looked up before anything changes, so a failed submission leaves the dialog open and
// without a result.
TEST(Dialog, AnUnknownResultNameFailsAndLeavesTheDialogAsItWas) {
    Dialog* dialog = OpenDialog();
    try {
        dialog->SubmitResult("maybe");
        ADD_FAILURE() << "no failure";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        // The whole message travels in the parameter name of the exception.
        EXPECT_EQ(error.ParamName(), "maybe not found in DialogResult");
    }
    EXPECT_FALSE(dialog->HasResult());
    EXPECT_EQ(dialog->State(), WindowState::Open);
}

// Closing directly counts as no answer. A later Show drops the old answer at once, so a result has
// to be read before the dialog is shown again.
TEST(Dialog, CloseStoresNothingAndShowClearsAnEarlierResult) {
    Dialog* dialog = OpenDialog();
    dialog->Close();
    StepFrames(FramesToScale);
    EXPECT_EQ(dialog->State(), WindowState::Closed);
    EXPECT_FALSE(dialog->HasResult());

    dialog->Show();
    dialog->SubmitResult(DialogResult::No);
    StepFrames(FramesToScale);
    dialog->Show();
    EXPECT_FALSE(dialog->HasResult());
}

struct Waiter : Engine::Behaviour {
    bool resumed = false;
    // A static routine with the component passed as a Ref keeps that handle in its frame; a member
    // coroutine would hold only a bare this pointer.
    static Engine::Routine Wait(Engine::Ref<Waiter> self, Engine::Ref<Dialog> dialog) {
        co_yield dialog->AwaitResult();
        self->resumed = true;
    }
};

// The wait depends on the result and not on the state, so the routine goes on one frame after the
// submission, with the dialog still visible and most of its closing to come.
TEST(Dialog, AWaitingRoutineResumesAtTheFirstCheckAfterTheResultBeforeTheCloseEnds) {
    Dialog* dialog = OpenDialog();
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(Waiter::Wait(waiter, dialog));
    StepFrames(3);
    EXPECT_FALSE(waiter->resumed);
    dialog->SubmitResult(DialogResult::Retry);
    StepFrames(1);
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(dialog->State(), WindowState::Closing);
}

TEST(Dialog, ShowUnderAnInactiveParentStartsNoScalingAndSaysSo) {
    auto* parent = Engine::GameObject::Create("Hidden parent");
    parent->SetActive(false);
    Dialog* dialog = MakeDialog();
    dialog->GetGameObject()->SetParent(parent);
    // The capture begins after the set-up, so a line in it comes from Show or the frames after it.
    TestSupport::LogCapture log;
    dialog->Show();
    StepFrames(FramesToScale);
    EXPECT_EQ(dialog->State(), WindowState::Closed);
    // Show has set the dialog's own active flag, but under an inactive parent it is still not
    // active in the scene, so the state stays Closed.
    EXPECT_TRUE(dialog->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(log.Lines().empty());
}

// Neither Show nor closing looks at the state: showing while closing runs both scalings,
// and the end of the close hides the dialog even though the show got further.
TEST(Dialog, ShowWhileClosingRunsBothScalingsAndTheCloseHidesTheDialog) {
    Dialog* dialog = OpenDialog();
    dialog->Close();
    StepFrames(2);
    // The close has used two of its nine frames here and ends seven frames from now, two before
    // the opening would be done. The opening does not set the state to Open after that.
    dialog->Show();
    EXPECT_EQ(dialog->State(), WindowState::Opening);
    StepFrames(FramesToScale);
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
    EXPECT_EQ(dialog->State(), WindowState::Closed);
}

} // namespace
