/*
 * Shows why configs could not be loaded, in a popup that scales in and out. Appear turns the
 * failure into text with MessageFor, activates the object and grows it to 1. Close shrinks it to
 * 0, and a callback at the end of the tween deactivates it. Awake finds the text component and
 * leaves the popup hidden at scale 0.
 */
#include "screens/ConfigLoadErrorPopup.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

using Kestro::Skyrondel::UI::Popups::ConfigLoadErrorPopup;

ENGINE_REFLECT(ConfigLoadErrorPopup, "Kestro.Skyrondel.UI.Popups.ConfigLoadErrorPopup", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Method("Close", &ConfigLoadErrorPopup::Close);
}

namespace Kestro::Skyrondel::UI::Popups {

using Modules::ConfigModule::ServerFailReasons;

std::string ConfigLoadErrorPopup::MessageFor(const Modules::ConfigModule::ConfigServerHandlerArgs& failure) {
    // With no default case, a compiler can warn when a new reason is left out. A value outside the
    // listed ones reaches the throw below, which carries its number.
    switch (failure.Reasons) {
    case ServerFailReasons::ConnectionTimeOut: return "Timed out";
    case ServerFailReasons::ApiTokenInvalid: return "Invalid API token";
    case ServerFailReasons::Various: return failure.Response;
    case ServerFailReasons::NoConfigsAvailable: return "No config files found";
    }
    throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "Reasons",
                                              std::to_string(static_cast<int>(failure.Reasons)));
}

void ConfigLoadErrorPopup::Awake() {
    Popup::Awake();
    errorMessage = GetComponentInChildren<Engine::Text>();
    GetTransform().SetLocalScale({0, 0, 0});
    GetGameObject()->SetActive(false);
}

void ConfigLoadErrorPopup::Appear(const Modules::ConfigModule::ConfigServerHandlerArgs& failure) {
    // The message is built first: for an unlisted reason this throws before the popup has been
    // activated or changed.
    const std::string message = MessageFor(failure);
    GetGameObject()->SetActive(true);
    if (auto* text = errorMessage.Get()) text->SetText(message);
    ScaleTo(1, false);
}

void ConfigLoadErrorPopup::Close() { ScaleTo(0, true); }

Engine::RoutineHandle ConfigLoadErrorPopup::ScaleTo(float scale, bool hideAtEnd) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetAnimationTime(ScaleSeconds);
    tween->SetEasing(::Easing::In);
    tween->SetEasingType(::EasingTypes::Quadratic);
    tween->SetTargetScale({scale, scale, scale});
    if (hideAtEnd) {
        // The callback captures a Ref instead of this and tests it, because the tween may end
        // after the popup is gone. Growing needs no callback, as the object stays active.
        Engine::Ref<ConfigLoadErrorPopup> self(this);
        tween->SetOnAfterEndCallback([self] {
            if (self) self->GetGameObject()->SetActive(false);
        });
    }
    return Extensions::BehaviourAnimationExtension::RunAnimation(*this, tween, &GetTransform());
}

} // namespace Kestro::Skyrondel::UI::Popups
