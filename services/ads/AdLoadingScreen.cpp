/*
 * Fades the loading overlay with one routine at a time. Awake registers the component for
 * Instance, collects its parts and hides the object. FadeIn shows it again, and FadeOut hides it
 * once the fade is done. Both stop the running fade first, and Fade starts from the current alpha,
 * so a change of direction half-way does not jump.
 */
#include "services/ads/AdLoadingScreen.h"

#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/Skin.h"
#include "screens/ui/FirstDescendant.h"

#include <algorithm>

using Kestro::Skyrondel::Ads::AdLoadingScreen;

ENGINE_REFLECT(AdLoadingScreen, "Kestro.Skyrondel.Ads.AdLoadingScreen", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Method("FadeIn", &AdLoadingScreen::FadeIn).Method("FadeOut", &AdLoadingScreen::FadeOut);
}

namespace Kestro::Skyrondel::Ads {

namespace {

Engine::Ref<AdLoadingScreen>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<AdLoadingScreen>> instance;
    return *instance;
}

} // namespace

AdLoadingScreen* AdLoadingScreen::Instance() { return InstanceSlot().Get(); }

void AdLoadingScreen::Awake() {
    InstanceSlot() = this;
    Engine::GameObject& object = *GetGameObject();
    background = GetComponent<Engine::Image>();
    icon = UI::FirstDescendant<Engine::Image>(object);
    message = GetComponentInChildren<Engine::Text>(true);
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    object.SetActive(false);
}

void AdLoadingScreen::OnEnable() {
    const auto& active = UI::Skins::Skin::Active();
    if (auto* image = icon.Get()) image->SetSprite(active ? active->Sprite().Asset() : nullptr);
}

void AdLoadingScreen::FadeIn() {
    // The object must be active before the routine starts, since a hidden one runs none.
    GetGameObject()->SetActive(true);
    StopAllRoutines();
    StartRoutine(Fade(this, 1, FadeSeconds, nullptr));
}

void AdLoadingScreen::FadeOut() {
    StopAllRoutines();
    Engine::Ref<AdLoadingScreen> self(this);
    auto hide = [self] {
        if (self) self->GetGameObject()->SetActive(false);
    };
    // A hidden overlay runs no routines: it is faded out already.
    if (!GetGameObject()->ActiveInHierarchy()) {
        // Leaves the overlay transparent, so the next FadeIn starts from 0.
        if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
        return;
    }
    StartRoutine(Fade(this, 0, FadeSeconds, hide));
}

Engine::Routine AdLoadingScreen::Fade(Engine::Ref<AdLoadingScreen> self, float target, float duration,
                                      std::function<void()> after) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_yield Engine::WaitForEndOfFrame{};
        if (!self) co_return;
        elapsed += Engine::Time::DeltaTime();
        // Each step covers a share of the distance still left, so the fade runs ahead of a linear
        // one. From 0 to 1 over 0.5 s with frames of 0.1 s, the first share is 0.2 and gives 0.2;
        // the second is 0.4 and gives 0.2 + 0.8 * 0.4 = 0.52.
        if (auto* group = self->canvasGroup.Get())
            group->SetAlpha(group->Alpha() + (target - group->Alpha()) * std::min(1.0f, elapsed / duration));
    }
    // The capped share already ends on the target; this line matters for a duration of 0, which
    // skips the loop.
    if (auto* group = self->canvasGroup.Get()) group->SetAlpha(target);
    if (after) after();
}

} // namespace Kestro::Skyrondel::Ads
