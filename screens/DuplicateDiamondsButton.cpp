/*
 * Turns a video watched to the end into extra diamonds. A tap hands this object to the ad manager
 * as the receiver of the result, and OnComplete then draws the copies from
 * DiamondSubtotal::Multiply, scatters them and starts one PopAndReturn task for each. The end of
 * the last task clears movingDiamonds, which was set before the first one started.
 */
#include "screens/DuplicateDiamondsButton.h"

#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/animations/Easings.h"
#include "framework/coroutines/CoroutineHelper.h"
#include "framework/tasks/Task.h"
#include "screens/Diamond.h"
#include "screens/DiamondSubtotal.h"
#include "screens/WinSequence.h"
#include "screens/notifications/NoInternetConnectionNotification.h"
#include "services/ads/AdHandler.h"
#include "services/ads/AdManager.h"
#include "services/attribution/AttributionHandler.h"

#include <memory>
#include <string>

using Kestro::Skyrondel::UI::Diamonds::DuplicateDiamondsButton;

ENGINE_REFLECT(DuplicateDiamondsButton, "Kestro.Skyrondel.UI.Diamonds.DuplicateDiamondsButton", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DuplicateDiamondsButton>>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
using Managers::Ads::AdHandler;
using Managers::Ads::AdManager;
} // namespace

void DuplicateDiamondsButton::OnEnable() {
    movingDiamonds = false;
    if (auto* label = GetComponentInChildren<Engine::Text>(true)) label->SetText(std::to_string(multiplier) + "x<sprite=0>");
}

void DuplicateDiamondsButton::OnPointerClick(Engine::UiEventData&) {
    if (!IsActiveAndEnabled()) return;
    if (auto* ads = AdManager::Instance()) ads->StartAd(Ads::AdType::Video, this, std::make_shared<AdHandler>());
}

void DuplicateDiamondsButton::OnFail(Ads::AdType) {
    if (auto* banner = Notifications::NoInternetConnectionNotification::Instance()) banner->Show();
}

void DuplicateDiamondsButton::OnSkip(Ads::AdType) {}

void DuplicateDiamondsButton::OnComplete(Ads::AdType) {
    if (auto* attribution = AttributionHandler::Instance()) attribution->SendMultiplyStarsVideoEvent();
    // Hiding the button would stop routines hosted by it, so the copies are animated by separate
    // tasks.
    GetGameObject()->SetActive(false);
    movingDiamonds = true;
    std::shared_ptr<Utility::Tasks::Task> last;
    if (auto* subtotal = DiamondSubtotal::Instance()) {
        int k = 0;
        // The first step of this loop pays the wallet. With a multiplier of 1 there are no copies
        // and last stays null.
        for (Engine::GameObject* copy : subtotal->Multiply(multiplier)) {
            ++k;
            copy->SetActive(true);
            // Where a diamond pops up changes nothing the player can win or lose.
            const Engine::Vector2 direction = Engine::Random::Looks().InsideUnitCircle();
            const float distance = Engine::Random::Looks().Range(MinPopDistance, MaxPopDistance);
            // The length of the direction, at most 1, scales the distance too: a direction of
            // length 0.5 and a distance of 2 move the copy by 1 unit.
            copy->GetTransform().Translate(Engine::Vector3(direction.x, direction.y, 0) * distance, Engine::Space::Self);
            // Each task replaces the one before. The delays grow by 0.01 s per copy, so the task
            // kept at the end is the one that takes off last.
            last = Utility::Tasks::Task::Start(PopAndReturn(copy, k * FlightSpacingSeconds));
        }
    }
    if (last) {
        last->AddOnEnd([self = Engine::Ref<DuplicateDiamondsButton>(this)] {
            if (self) self->movingDiamonds = false;
        });
    } else {
        // Without a task no callback would ever clear the flag, and the win sequence would go on
        // waiting.
        movingDiamonds = false;
    }
    WinSequence::CheckForNewNotifications();
}

Engine::Routine DuplicateDiamondsButton::PopAndReturn(Engine::Ref<Engine::GameObject> diamond, float delay) {
    if (!diamond) co_return;
    diamond->GetTransform().SetLocalScale({0, 0, 0});
    for (float t : CoroutineHelper::ForTime01(PopSeconds)) {
        // The diamond may be destroyed between two frames, so it is tested after every wait.
        if (!diamond) co_return;
        diamond->GetTransform().SetLocalScale(Engine::Vector3(1, 1, 1) * Easings::EaseOut(t, EasingTypes::Elastic, PopOvershoot, PopPeriod));
        co_yield nullptr;
    }
    if (!diamond) co_return;
    auto* flying = diamond->GetComponent<Diamond>();
    if (!flying) co_return;
    std::shared_ptr<Utility::Tasks::Task> flight = flying->MoveToSubtotal(delay);
    // Waiting for the flight makes this task end at the landing and not at the take-off, which is
    // what the callback in OnComplete relies on.
    const Engine::WaitUntil landed{[flight] { return flight->IsEnded(); }};
    co_yield landed;
}

} // namespace Kestro::Skyrondel::UI::Diamonds
