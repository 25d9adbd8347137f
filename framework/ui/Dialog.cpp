/*
 * Opens and closes a dialog by scaling its transform in routines and holds the result submitted
 * for it. Show clears the old result, activates the object and starts ShowSteps; the SubmitResult
 * overloads end in the one taking a DialogResult, which sets the result and then starts
 * CloseSteps. Both routines nest Scale between two state changes, so Open and Closed are set only
 * once the scaling has ended. AwaitResult lets a caller wait for the result, not for the end of
 * the closing.
 */
#include "framework/ui/Dialog.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Nullable.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/animations/ScalingAnimation.h"

#include <memory>
#include <string>

ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::WindowState, "Kestro.Skyrondel.Utility.UI.WindowState",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::UI::WindowState;
    type.Value("Closed", WindowState::Closed)
        .Value("Opening", WindowState::Opening)
        .Value("Open", WindowState::Open)
        .Value("Closing", WindowState::Closing);
}

// SubmitResult by name looks its value up in this reflected type, so an enumerator missing here
// could not be submitted by name.
ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::DialogResult, "Kestro.Skyrondel.Utility.UI.DialogResult",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::UI::DialogResult;
    type.Value("None", DialogResult::None)
        .Value("Ok", DialogResult::Ok)
        .Value("Cancel", DialogResult::Cancel)
        .Value("Abort", DialogResult::Abort)
        .Value("Retry", DialogResult::Retry)
        .Value("Ignore", DialogResult::Ignore)
        .Value("Yes", DialogResult::Yes)
        .Value("No", DialogResult::No);
}

ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::Dialog, "Kestro.Skyrondel.Utility.UI.Dialog",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Utility::UI {
namespace {

using Animations::ScalingAnimation;

// The parameters are taken by value because the routine runs on after the call that made it, when
// references to temporaries would dangle.
Engine::Routine Scale(Engine::Ref<Dialog> dialog, Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Transform& transform = dialog->GetTransform();
    // The tween is given only its target, so the starting scale is put on the transform here.
    transform.SetLocalScale(from);
    auto tween = Engine::RecyclingPool::MakeShared<ScalingAnimation>();
    tween->SetAnimationTime(Dialog::ScaleTime);
    tween->SetEasing(::Easing::In);
    tween->SetEasingType(::EasingTypes::Quadratic);
    tween->SetTargetScale(to);
    // Empty when the transform is not a RectTransform; the callback then leaves the layout alone.
    Engine::Ref<Engine::RectTransform> rect = dynamic_cast<Engine::RectTransform*>(&transform);
    // Children laid out by groups follow the scale in the same frame.
    tween->SetOnAfterUpdateCallback([rect] {
        if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    });
    // Nested rather than waited on by handle, so the step after the scaling runs in the
    // frame in which it ends.
    co_yield tween->Animate(&transform);
}

Engine::Routine ShowSteps(Engine::Ref<Dialog> dialog) {
    dialog->SetState(WindowState::Opening);
    co_yield Scale(dialog, Engine::Vector3(0, 0, 0), Engine::Vector3(1, 1, 1));
    dialog->SetState(WindowState::Open);
}

Engine::Routine CloseSteps(Engine::Ref<Dialog> dialog) {
    dialog->SetState(WindowState::Closing);
    co_yield Scale(dialog, Engine::Vector3(1, 1, 1), Engine::Vector3(0, 0, 0));
    dialog->SetState(WindowState::Closed);
    // The object stays active until the scaling is over, so the shrinking remains visible.
    dialog->GetGameObject()->SetActive(false);
}

} // namespace

void Dialog::Awake() {
    Behaviour::Awake();
    GetGameObject()->SetActive(false);
}

DialogResult Dialog::Result() const { return Engine::ValueOf(result); }

void Dialog::Show() {
    // Without this, a wait begun after Show would end at once on the previous result.
    result.reset();
    GetGameObject()->SetActive(true);
    StartRoutine(ShowSteps(this));
}

void Dialog::SubmitResult(DialogResult value) {
    // Set before the closing starts, so a waiting caller may go on while the dialog is still
    // shrinking.
    SetResult(value);
    CloseCallback();
}

// The number is not checked against the enumerators, so callers have to pass a valid one.
void Dialog::SubmitResult(std::int32_t value) { SubmitResult(static_cast<DialogResult>(value)); }

void Dialog::SubmitResult(std::string_view name) {
    auto value = Engine::TypeOf<DialogResult>()->EnumValueOf(name, true);
    // An unknown name throws before a result is set or the closing starts, so the dialog stays as
    // it was.
    if (!value)
    {
        // The whole sentence takes the place of the parameter name: for "Maybe" it reads "Maybe
        // not found in DialogResult", both in the message and as the exception's parameter.
        const std::string parameter = std::string(name) + " not found in DialogResult";
        throw Engine::ArgumentOutOfRangeException(
            std::string(Engine::ArgumentOutOfRangeException::DefaultText) + " (Parameter '" + parameter + "')", parameter);
    }
    SubmitResult(static_cast<DialogResult>(*value));
}

// Sets no result, so a wait from AwaitResult goes on until one is submitted.
void Dialog::Close() { CloseCallback(); }

void Dialog::CloseCallback() { StartRoutine(CloseSteps(this)); }

// Clears the result alone; the state and any running routine are left as they are.
void Dialog::Reset() { result.reset(); }

Engine::WaitUntil Dialog::AwaitResult() {
    // The wait holds the dialog, so it never reads a freed one.
    auto self = std::static_pointer_cast<Dialog>(shared_from_this());
    // A result that is already there satisfies the condition at its first check.
    return Engine::WaitUntil{[self] { return self->HasResult(); }};
}

} // namespace Kestro::Skyrondel::Utility::UI
