/*
 * Builds the shop's tiles from the catalogue, opens and closes the dialog, and turns payments into
 * flying diamonds. Both ways of opening end in a scroll to a tile and OnOpen. A payment goes
 * through Payout, which changes the wallet in one step and then starts a DiamondRoutine per
 * diamond; the shown count follows the wallet in steps of one diamond's worth. StartMoveDiamonds
 * groups large counts first, while the video reward goes straight to MoveDiamonds because it is
 * already within the limit.
 */
#include "screens/SkinShop.h"

#include "config/moduleManagement/ConfigManager.h"
#include "config/playerdata/User.h"
#include "config/playerdata/WrappingInt.h"
#include "core/math/MathUtility.h"
#include "engine/base/Random.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/tasks/Task.h"
#include "screens/Diamond.h"
#include "screens/DiamondCounter.h"
#include "screens/DiamondFactory.h"
#include "screens/SkinScrollView.h"
#include "screens/SkinShopPopup.h"
#include "screens/SkinViewer.h"
#include "screens/ui/Clickblocker.h"
#include "services/ads/AdHandler.h"
#include "services/ads/AdManager.h"
#include "services/attribution/AttributionHandler.h"

using Kestro::Skyrondel::UI::Skins::SkinShop;

ENGINE_REFLECT(SkinShop, "Kestro.Skyrondel.UI.Skins.SkinShop", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::UI::Dialog>()
        .Field("adButton", &SkinShop::adButton)
        .Field("closeButton", &SkinShop::closeButton)
        .Field("skinContainer", &SkinShop::skinContainer)
        .Field("skinTemplate", &SkinShop::skinTemplate)
        .Method("ShowAd", &SkinShop::ShowAd)
        .Method("Close", &SkinShop::Close);
}

namespace Kestro::Skyrondel::UI::Skins {
namespace {

Engine::Ref<SkinShop>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<SkinShop>> instance;
    return *instance;
}

// Looks the shop up when the popup's event arrives, so the listeners need no pointer to it and do
// nothing when there is no shop.
void ShowCloseButton(bool shown) {
    if (auto* shop = SkinShop::Instance())
        if (auto* button = shop->closeButton.Get()) button->GetGameObject()->SetActive(shown);
}

} // namespace

Engine::Event<> SkinShop::OnOpen;
Engine::Event<> SkinShop::OnClose;

namespace {
// The events are static and outlive a shop, so their listeners have to be dropped when the statics
// are reset.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    SkinShop::OnOpen.Clear();
    SkinShop::OnClose.Clear();
});
} // namespace

SkinShop* SkinShop::Instance() { return Slot().Get(); }

// The header only forward-declares SkinScrollView and holds it as a plain Component, hence the
// cast here, where the type is complete. A missing scroll view gives null.
SkinScrollView* SkinShop::ScrollView() const { return dynamic_cast<SkinScrollView*>(skinScrollView.Get()); }

void SkinShop::Awake() {
    Dialog::Awake();
    Slot() = this;
    skinScrollView = GetComponentInChildren<SkinScrollView>(true);
    for (const auto& skin : ModuleManagement::ConfigManager::GetAllSkins()) {
        if (!skinTemplate || !skinContainer) break;
        Engine::GameObject* made = Engine::Instantiate(*skinTemplate, skinContainer.Get());
        // An instance without a SkinViewer gets no entry in skins. The others are entered before
        // Init runs, in catalogue order.
        auto* tile = made->GetComponent<SkinViewer>();
        if (!tile) continue;
        skins.emplace_back(tile);
        tile->Init(skin);
    }
    Listen(SkinShopPopup::OnShow, [] { ShowCloseButton(false); });
    Listen(SkinShopPopup::OnClose, [] { ShowCloseButton(true); });
}

void SkinShop::OnDestroy() {
    // Clears the slot only if it still holds this shop; another one may have put itself there in
    // its Awake.
    if (Slot().Get() == this) Slot() = nullptr;
}

void SkinShop::Show() {
    if (auto* blocker = Clickblocker::Instance()) blocker->BlockClicks();
    Dialog::Show();
    // Comes after Dialog::Show because the slide reads the shop's state and waits at its start
    // only while that is Opening. Without an active tile the grid is not scrolled.
    if (auto* scroll = ScrollView(); scroll && SkinViewer::Active()) scroll->ScrollTo(*SkinViewer::Active());
    OnOpen.Raise();
}

void SkinShop::Show(SkinViewer& tile) {
    Dialog::Show();
    tile.OnPointerClick();
    if (auto* scroll = ScrollView()) scroll->ScrollTo(tile);
    OnOpen.Raise();
}

void SkinShop::CloseCallback() {
    Dialog::CloseCallback();
    OnClose.Raise();
}

void SkinShop::ShowAd() {
    using Managers::Ads::AdHandler;
    auto handler = std::make_shared<AdHandler>();
    // The ad can end after the shop is destroyed. The Ref then tests false and the callback does
    // nothing, where a captured this would dangle.
    Engine::Ref<SkinShop> self(this);
    handler->OnCompleteCallback = [self] {
        if (self) self->OnShowAdCompleted();
    };
    // Sent when the video is asked for, not when it has been watched.
    if (auto* attribution = AttributionHandler::Instance()) attribution->SendShopStarsVideoEvent();
    if (auto* ads = Managers::Ads::AdManager::Instance()) ads->StartAd(Managers::Ads::AdType::Video, handler);
}

void SkinShop::OnShowAdCompleted() {
    Engine::Transform* to = nullptr;
    if (auto* counter = Diamonds::DiamondCounter::Instance()) to = counter->Center();
    // Without an ad button the diamonds set off from the shop's own position.
    Engine::Transform* from = adButton ? &adButton->GetTransform() : &GetTransform();
    MoveDiamonds(from, to, RewardDiamonds, 1);
}

// The total is kept because the divisor divides the count exactly. If 100 diamonds of worth 1 get
// the divisor 20, each is 5 and the result is 20 diamonds of worth 5. Counts up to
// MaxFlyingDiamonds are returned unchanged.
SkinShop::Payment SkinShop::Group(std::int32_t count, std::int32_t worth) {
    if (count <= MaxFlyingDiamonds) return {count, worth};
    const std::int32_t divisor = Utility::Math::MathUtility::GetNextDivisor(count, MaxFlyingDiamonds);
    const std::int32_t each = count / divisor;
    return {count / each, worth * each};
}

std::shared_ptr<Utility::Tasks::Task> SkinShop::StartMoveDiamonds(Engine::Transform* from, Engine::Transform* to,
                                                                  std::int32_t count, std::int32_t worth) {
    const Payment grouped = Group(count, worth);
    return MoveDiamonds(from, to, grouped.count, grouped.worth);
}

std::shared_ptr<Utility::Tasks::Task> SkinShop::MoveDiamonds(Engine::Transform* from, Engine::Transform* to,
                                                             std::int32_t count, std::int32_t worth) {
    return Utility::Tasks::Task::Start(Payout(from, to, count, worth));
}

Engine::Routine SkinShop::Payout(Engine::Ref<Engine::Transform> from, Engine::Ref<Engine::Transform> to, std::int32_t count,
                                 std::int32_t worth) {
    User& user = User::Current();
    // The whole amount is booked before the first yield, so the wallet does not depend on the
    // flights. For 20 diamonds of worth 1 it rises by 20 here, while the shown count takes 20
    // steps of 1, spread over about a second.
    user.SetDiamondCount(WrappingAdd(user.DiamondCount(), count * worth));
    const Engine::Vector3 start = from ? from->Position() : Engine::Vector3();
    for (std::int32_t i = 0; i < count; ++i) {
        auto* factory = Diamonds::DiamondFactory::Instance();
        // Follows the starting point if it moves; once it is destroyed, the position read at the
        // beginning serves instead.
        Diamonds::Diamond* diamond = factory ? factory->GenerateDiamond(from ? from->Position() : start) : nullptr;
        if (diamond) {
            diamond->PlaySound();
            Utility::Tasks::Task::Start(DiamondRoutine(diamond, to, worth), diamond);
        } else {
            // Without a diamond no DiamondRoutine runs to step the shown count, so it is done
            // here; otherwise the counter would stay behind the wallet.
            User::Current().SetShownCount(WrappingAdd(User::Current().ShownCount(), worth));
        }
        co_yield Engine::WaitForSeconds{DiamondInterval};
    }
}

Engine::Routine SkinShop::DiamondRoutine(Engine::Ref<Diamonds::Diamond> diamond, Engine::Ref<Engine::Transform> target,
                                         std::int32_t worth) {
    // Counted as the diamond sets off, and ahead of the test below, so that the shown count
    // reaches the full total even if the diamond or its target is gone.
    User::Current().SetShownCount(WrappingAdd(User::Current().ShownCount(), worth));
    if (!diamond) co_return;
    if (target) {
        auto move = Engine::RecyclingPool::MakeShared<Utility::Animations::MovementAnimation>();
        move->SetTargetTransform(target.Get());
        move->SetCurveCount(1);
        // A random curve to either side keeps the diamonds from all flying along the same line.
        move->SetCurveScale(Engine::Random::Looks().Range(-MaxArc, MaxArc));
        move->SetAnimationTime(FlightSeconds);
        co_yield move->Animate(&diamond->GetTransform());
    }
    // Tested again because the diamond may have been destroyed during the flight. Without a target
    // it is removed at once.
    if (diamond) Engine::Object::Destroy(diamond->GetGameObject());
}

} // namespace Kestro::Skyrondel::UI::Skins
