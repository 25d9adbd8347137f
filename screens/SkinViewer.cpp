/*
 * Keeps one shop tile in step with its skin and turns a tap into an equip, a popup view or a
 * purchase. Init has to come first: it supplies the skin the other methods read and subscribes to
 * Skin::OnActiveChanged, after which each change redraws the tile through UpdateDisplay. A tap
 * runs from OnPointerClick to OpenPopup, which picks a branch from the skin's state and starts the
 * TryPurchase routine for an affordable skin that is not bought yet. The tiles share one static
 * slot that names the tile whose skin was announced last.
 */
#include "screens/SkinViewer.h"

#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/tasks/Task.h"
#include "screens/DiamondCounter.h"
#include "screens/Skin.h"
#include "screens/SkinShop.h"
#include "screens/SkinShopPopup.h"
#include "screens/ui/Clickblocker.h"
#include "screens/ui/NumberFormatter.h"
#include "services/attribution/AttributionHandler.h"

using Kestro::Skyrondel::UI::Skins::SkinViewer;

ENGINE_REFLECT(SkinViewer, "Kestro.Skyrondel.UI.Skins.SkinViewer", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("SkinPreview", &SkinViewer::SkinPreview)
        .Field("CostContainer", &SkinViewer::CostContainer)
        .Field("Lock", &SkinViewer::Lock);
}

namespace Kestro::Skyrondel::UI::Skins {
namespace {

Engine::Ref<SkinViewer>& ActiveSlot() {
    static Engine::ResettableStatic<Engine::Ref<SkinViewer>> active;
    return *active;
}

using Utility::UI::DialogResult;
using Utility::UI::WindowState;

// Holds a tile's purchase guard, and the input block once it is on, for as long as the
// purchase routine lives: a routine that ends early (its tile hidden) releases both.
struct PurchaseGuard {
    Engine::Ref<SkinViewer> tile;
    bool& buying;
    bool blocking = false;
    ~PurchaseGuard() {
        // The flag is a member of the tile, so it is written only while the tile still exists.
        if (tile) buying = false;
        if (blocking)
            if (auto* blocker = Clickblocker::Instance()) blocker->SetBlockActive(false);
    }
};

} // namespace

SkinViewer* SkinViewer::Active() { return ActiveSlot().Get(); }

void SkinViewer::Init(std::shared_ptr<Skin> value) {
    skin = std::move(value);
    initialized = true;
    GetGameObject()->SetName(skin->Name());
    if (auto* preview = SkinPreview.Get()) preview->SetSprite(skin->Sprite().Asset());
    audio = GetComponent<Engine::AudioSource>();
    colorCopy = GetComponentInChildren<ColorCopy>(true);
    if (auto* copy = colorCopy.Get()) copy->SetGroup(ColorCopy::ColorGroup::Element);
    // Bound before the equip at the end, so an event raised by that equip reaches this tile and
    // fills the active slot.
    Listen(Skin::OnActiveChanged, [this](const std::shared_ptr<Skin>& changed) { SkinOnActiveChanged(changed); });
    UpdateDisplay();
    if (skin->IsEquipped()) skin->EquipSkin();
}

void SkinViewer::OnEnable() {
    // Enabling can come before Init, when there is no skin to show yet.
    if (initialized) UpdateDisplay();
}

void SkinViewer::OnDestroy() {
    // Another tile may hold the slot by now, so a tile clears it only when it is the one named
    // there.
    if (ActiveSlot().Get() == this) ActiveSlot() = nullptr;
}

void SkinViewer::UpdateDisplay() {
    if (!skin) return;
    // The ball picture may load after Init; an empty preview takes it once it is there.
    if (auto* preview = SkinPreview.Get(); preview && !preview->Sprite())
        preview->SetSprite(skin->Sprite().Asset());
    // Looked up with inactive children included, because the container is switched off for owned
    // skins and the text must still be found.
    costDisplay = CostContainer ? CostContainer->GetComponentInChildren<Engine::Text>(true) : nullptr;
    if (auto* text = costDisplay.Get()) text->SetText(NumberFormatter::FormatCost(skin->DiscountCost()) + " <sprite=0>");
    bool showLock = false, showCost = false;
    std::int32_t colour = OwnedColor;
    // The first match wins, so an equipped skin gets colour 1 even though it is also bought. An
    // unlocked skin that is not bought keeps the initial colour 5 and shows its price; a locked
    // one shows padlock and price in colour 6.
    if (skin->IsEquipped()) colour = EquippedColor;
    else if (skin->IsPurchased()) colour = OwnedColor;
    else if (skin->IsUnlocked()) showCost = true;
    else {
        showLock = showCost = true;
        colour = LockedColor;
    }
    if (auto* padlock = Lock.Get()) padlock->SetActive(showLock);
    if (auto* price = CostContainer.Get()) price->SetActive(showCost);
    if (auto* copy = colorCopy.Get()) copy->SetElementColorId(colour);
}

void SkinViewer::SkinOnActiveChanged(const std::shared_ptr<Skin>& changed) {
    if (changed == skin) ActiveSlot() = this;
    // Redraws for other skins too: the tile whose skin has just lost the equip must drop its
    // equipped colour.
    UpdateDisplay();
}

void SkinViewer::OnPointerClick(Engine::UiEventData&) { OnPointerClick(); }

void SkinViewer::OnPointerClick() {
    StartRoutine(ClickAnimation(this));
    auto* popup = SkinShopPopup::Instance();
    // The click animation plays in any case, but an open or moving popup stops the tap here, even
    // for an owned skin that would need no popup.
    if (popup && popup->State() == WindowState::Closed) OpenPopup(false);
}

// Shrinks to 0.85 and returns to 1, 0.1 s each way, so a tap takes about 0.2 s.
Engine::Routine SkinViewer::ClickAnimation(Engine::Ref<SkinViewer> self) {
    using Utility::Animations::ScalingAnimation;
    for (const auto& [scale, easing] : {std::pair{ClickScale, ::Easing::In}, std::pair{1.0f, ::Easing::Out}}) {
        auto tween = Engine::RecyclingPool::MakeShared<ScalingAnimation>();
        tween->SetTargetScale({scale, scale, 1});
        tween->SetAnimationTime(ClickSeconds);
        tween->SetEasing(easing);
        tween->SetEasingType(::EasingTypes::Quadratic);
        // The tile may have been destroyed while the previous pass was waited on.
        if (!self) co_return;
        co_yield tween->Animate(&self->GetTransform());
    }
}

void SkinViewer::OpenPopup(bool skipAnimation) {
    if (!skin) return;
    auto* popup = SkinShopPopup::Instance();
    // The order of the tests decides the view: a locked skin shows what unlocks it even when the
    // player could pay, as affordability is tested later.
    if (skin->IsEquipped()) {
        if (popup) popup->ShowSkill(*this, skipAnimation);
    } else if (skin->IsPurchased()) {
        skin->EquipSkin();
    } else if (!skin->IsUnlocked()) {
        if (popup) popup->ShowLocked(*this, skipAnimation);
    } else if (!skin->IsAffordable()) {
        if (popup) popup->ShowMissingDiamonds(*this, skipAnimation);
    } else if (!buying && popup) {
        // Set before the routine starts, so another call during an open offer starts no second
        // purchase. PurchaseGuard clears it. The popup is required here because TryPurchase uses
        // it without a test of its own.
        buying = true;
        StartRoutine(TryPurchase(this, skipAnimation));
    }
    UpdateDisplay();
}

Engine::Routine SkinViewer::TryPurchase(Engine::Ref<SkinViewer> self, bool skipAnimation) {
    // Lives in the coroutine frame, so it is released on each co_return and also when the routine
    // is dropped during a wait.
    PurchaseGuard guard{self, self->buying};
    Engine::Ref<SkinShopPopup> popup(SkinShopPopup::Instance());
    popup->ShowBuy(*self.Get(), skipAnimation);
    co_yield popup->AwaitResult();
    // A popup that vanished counts as a refusal; with a live popup, any result but No goes on to
    // buy.
    if (!self || !popup || popup->Result() == DialogResult::No) co_return;

    // A copy of its own keeps the skin alive through the waits below, even if the tile goes.
    const std::shared_ptr<Skin> bought = self->skin;
    // Bought before the diamonds fly: if the tile goes during the payment, the skin is still
    // owned, though not equipped.
    bought->SetIsPurchased(true);
    if (auto* attribution = AttributionHandler::Instance()) attribution->SendSkinBoughtEvent(bought->Id());
    if (auto* blocker = Clickblocker::Instance()) {
        blocker->SetBlockActive(true);
        // Noted only once the block is on, so the guard never lifts a block this purchase did not
        // set.
        guard.blocking = true;
    }
    if (auto* shop = SkinShop::Instance()) {
        Engine::Transform* from = nullptr;
        if (auto* counter = Diamonds::DiamondCounter::Instance()) from = counter->Center();
        // Waited on, not stepped: the payment runs on the task manager alone. The wait is
        // named, not a temporary of the yield: g++ 12 destroys a capturing lambda there twice.
        const auto payment = shop->StartMoveDiamonds(from, &self->GetTransform(), bought->DiscountCost(), -1);
        // The predicate holds its own share of the payment, so the task it asks about stays valid
        // for the whole wait.
        const Engine::WaitUntil paid{[payment] { return payment->IsEnded(); }};
        co_yield paid;
        if (!self) co_return;
    }
    // Cleared after the payment has read DiscountCost, and before UpdateDisplay writes the price
    // text again.
    Skin::SetSaleDiscount(0);
    if (auto* sound = self->audio.Get()) sound->Play();
    bought->EquipSkin();
    self->UpdateDisplay();
    // The guard is still alive during this wait, which is what keeps input blocked for the last
    // 0.5 s.
    co_yield Engine::WaitForSeconds{UnblockSeconds};
}

} // namespace Kestro::Skyrondel::UI::Skins
