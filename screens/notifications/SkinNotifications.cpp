/*
 * Picks the skin, if any, that a win should announce and runs the two banners that announce it.
 * The win sequence drives both in two steps: CheckRoutine chooses a tile, dresses the character
 * and sets willDisplay, then TryShowSkin acts on that flag. Each check gives way when the other
 * banner's flag is set. What counts as new is remembered between checks: the purchase banner keeps
 * the last wallet, the unlock banner a list of tiles still locked. Once in, a banner waits for the
 * win screen to start closing, and a tap leads to the shop.
 */
#include "config/playerdata/User.h"
#include "config/variables/ConfigMapping.h"
#include "core/extensions/GraphicExtension.h"
#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "screens/Skin.h"
#include "screens/SkinShop.h"
#include "screens/WinScreen.h"
#include "screens/WinSequence.h"
#include "screens/notifications/SkinBuyNotification.h"
#include "screens/notifications/SkinUnlockNotification.h"
#include "services/attribution/AttributionHandler.h"

#include <algorithm>

using Kestro::Skyrondel::UI::Notifications::SkinBuyNotification;
using Kestro::Skyrondel::UI::Notifications::SkinUnlockNotification;

ENGINE_REFLECT(SkinBuyNotification, "Kestro.Skyrondel.UI.Notifications.SkinBuyNotification", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("appearSfx", &SkinBuyNotification::appearSfx);
}

ENGINE_REFLECT(SkinUnlockNotification, "Kestro.Skyrondel.UI.Notifications.SkinUnlockNotification", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("appearSfx", &SkinUnlockNotification::appearSfx)
        .Field("lockBody", &SkinUnlockNotification::lockBody)
        .Field("chains", &SkinUnlockNotification::chains);
}

namespace Kestro::Skyrondel::UI::Notifications {
namespace {

using Skins::SkinShop;
using Skins::SkinViewer;
using Utility::UI::WindowState;
using ConfigMapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

// Without a win screen this is false for every state: a banner polling CanClose then stays up, and
// a tap on the unlock banner is ignored.
bool WinScreenIs(WindowState state) {
    const auto* screen = Popups::WinScreen::Instance();
    return screen && screen->State() == state;
}

// The win goes on as if its close button had been tapped, then the shop opens at the tile.
void ContinueAndShop(SkinViewer* tile) {
    // The win goes on even without a shop or a tile; only the opening of the shop depends on them.
    if (WinSequence::Exists()) WinSequence::Instance().ForceContinue();
    if (auto* shop = SkinShop::Instance(); shop && tile) shop->Show(*tile);
}

// Tiles without a skin are left out, so callers may use GetSkin untested. Without a shop the list
// is empty.
std::vector<SkinViewer*> ShopTiles() {
    std::vector<SkinViewer*> tiles;
    if (auto* shop = SkinShop::Instance())
        for (const auto& tile : shop->Skins())
            if (tile && tile->GetSkin()) tiles.push_back(tile.Get());
    return tiles;
}

// Counts the shop's whole list, without the filter of ShopTiles.
std::int32_t ShopTileCount() {
    auto* shop = SkinShop::Instance();
    return shop ? static_cast<std::int32_t>(shop->Skins().size()) : 0;
}

} // namespace

// The win's steps ask both banners in the order they subscribed: the purchase banner is made
// first, so the unlock banner sees its decision of the same win.
void SkinBuyNotification::Awake() {
    NotificationBase::Awake();
    Listen(WinSequence::Instance().CheckForUnlocks(), [this] { CheckRoutine(); });
    Listen(WinSequence::Instance().DisplayUnlocks(), [this] { TryShowSkin(); });
}

void SkinUnlockNotification::Awake() {
    NotificationBase::Awake();
    Listen(WinSequence::Instance().CheckForUnlocks(), [this] { CheckRoutine(); });
    Listen(WinSequence::Instance().DisplayUnlocks(), [this] { TryShowSkin(); });
}

// With 100 diamonds at the last check and 250 now, a skin for 90 was within reach before and is
// passed over, while of two for 180 and 240 the one for 240 is returned. The remembered wallet
// starts at 0, so the first check takes in every price up to the present wallet.
SkinViewer* SkinBuyNotification::FindPurchasableSkin() {
    const std::int32_t now = User::Current().DiamondCount();
    const std::int32_t previous = lastDiamondCount;
    // Stored before any return, so that a fallen wallet becomes the new lower end too: after a
    // drop from 300 to 50 the next check looks from 50 upwards.
    lastDiamondCount = now;
    if (now < previous) return nullptr;
    std::vector<SkinViewer*> candidates;
    for (SkinViewer* tile : ShopTiles()) {
        const auto& skin = tile->GetSkin();
        if (!skin->IsPurchased() && skin->IsAffordable() && skin->IsUnlocked()) candidates.push_back(tile);
    }
    // Dearest first, so the first tile inside the price window is the answer; equal prices keep
    // the shop's order.
    std::stable_sort(candidates.begin(), candidates.end(), [](SkinViewer* a, SkinViewer* b) {
        return a->GetSkin()->DiscountCost() > b->GetSkin()->DiscountCost();
    });
    for (SkinViewer* tile : candidates) {
        const std::int32_t price = tile->GetSkin()->DiscountCost();
        if (price >= previous && price <= now) return tile;
    }
    return nullptr;
}

void SkinBuyNotification::CheckRoutine() {
    SkinViewer* tile = FindPurchasableSkin();
    const auto* unlock = SkinUnlockNotification::Instance();
    // As both ends of the window count, one price can match twice: a skin for 200 is found when
    // the wallet goes from 150 to 200 and again from 200 to 220. Comparing with the last named
    // tile stops the repeat. displayedSkin is left alone here, so a banner still in view keeps its
    // tile for a tap.
    if (!tile || tile == displayedSkin.Get() || (unlock && unlock->WillDisplayNotification())) {
        willDisplay = false;
        return;
    }
    willDisplay = true;
    displayedSkin = tile;
    if (auto* character = Animation()) character->CopySkin(tile->GetSkin());
}

// A banner still in view from this win's first check stays as it is.
void SkinBuyNotification::TryShowSkin() {
    if (willDisplay && !IsDisplayed()) Display(Engine::Vector2(1, 0));
}

bool SkinBuyNotification::CanClose() { return WinScreenIs(WindowState::Closing); }

void SkinBuyNotification::OnPointerClick(Engine::UiEventData& data) {
    NotificationBase::OnPointerClick(data);
    ContinueAndShop(displayedSkin.Get());
}

void SkinUnlockNotification::Start() {
    NotificationBase::Start();
    lockedSkins.clear();
    // Only tiles on this list can be announced later, so skins already unlocked at this point
    // never are.
    for (SkinViewer* tile : ShopTiles())
        if (!tile->GetSkin()->IsUnlocked()) lockedSkins.emplace_back(tile);
    // Cheapest first; FindUnlockedSkin relies on this order when it returns its first find.
    std::stable_sort(lockedSkins.begin(), lockedSkins.end(), [](const auto& a, const auto& b) {
        return a->GetSkin()->DiscountCost() < b->GetSkin()->DiscountCost();
    });
    ConfigMapping::Instance()->SetSkinsUnlocked(ShopTileCount() - static_cast<std::int32_t>(lockedSkins.size()));
}

// Takes the tiles it finds off the list, so a second call does not return them again. With 20
// tiles and 14 locked the count starts at 6; two new unlocks raise it to 8 and are reported as 7
// and 8, one per tile taken off.
SkinViewer* SkinUnlockNotification::FindUnlockedSkin() {
    std::vector<Engine::Ref<SkinViewer>> newly;
    // Collected into a list of its own, because the loop below erases from lockedSkins. Each entry
    // is a copy from there, so the find in that loop has a match to erase.
    for (const auto& tile : lockedSkins)
        if (tile && tile->GetSkin()->IsUnlocked() && !tile->GetSkin()->IsPurchased()) newly.push_back(tile);
    if (newly.empty()) return nullptr;
    auto& mapping = *ConfigMapping::Instance();
    mapping.SetSkinsUnlocked(mapping.SkinsUnlocked() + static_cast<std::int32_t>(newly.size()));
    for (const auto& tile : newly) {
        lockedSkins.erase(std::find(lockedSkins.begin(), lockedSkins.end(), tile));
        if (auto* attribution = AttributionHandler::Instance())
            attribution->SendSkinUnlockEvent(ShopTileCount() - static_cast<std::int32_t>(lockedSkins.size()));
    }
    return newly.front().Get();
}

void SkinUnlockNotification::CheckRoutine() {
    // The tiles are taken off the list before the purchase banner is considered, so a skin that
    // gives way to it is counted and reported but not named at a later check.
    unlockedSkin = FindUnlockedSkin();
    const auto* buy = SkinBuyNotification::Instance();
    if (!unlockedSkin || (buy && buy->WillDisplayNotification())) {
        willDisplay = false;
        return;
    }
    willDisplay = true;
    if (auto* character = Animation()) character->CopySkin(unlockedSkin->GetSkin());
}

void SkinUnlockNotification::TryShowSkin() {
    if (!willDisplay || IsDisplayed()) return;
    // The last showing left the padlock dropped and the chains faded out; both must be restored
    // before the banner slides in.
    ResetLock();
    Display(Engine::Vector2(-1, 0));
}

void SkinUnlockNotification::ResetLock() {
    if (auto* body = lockBody.Get()) {
        // Static first, so that physics no longer moves the padlock once it is put back.
        body->SetBodyType(Engine::RigidbodyType2D::Static);
        body->GetTransform().SetLocalPosition({0, LockY, 0});
    }
    if (auto* picture = chains.Get()) Extensions::GraphicExtension::SetAlpha(*picture, 1);
}

Engine::Routine SkinUnlockNotification::AfterOpen() {
    if (auto* body = lockBody.Get()) {
        // A static body does not react to forces, so the type must change before the push.
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
        body->AddForce({Engine::Random::Looks().Range(-MaxPushSideways, MaxPushSideways), PushUp}, Engine::ForceMode2D::Impulse);
    }
    // The base routine waits for this fade before it first asks CanClose, so the banner stays at
    // least until the chains are gone.
    if (auto* picture = chains.Get()) co_yield Extensions::GraphicExtension::Fade(*picture, 0.0f, ChainsFadeSeconds);
    else co_yield nullptr;
}

bool SkinUnlockNotification::CanClose() { return WinScreenIs(WindowState::Closing); }

void SkinUnlockNotification::OnPointerClick(Engine::UiEventData& data) {
    // Asked before the base call, so that an ignored tap does not block clicks either.
    if (!WinScreenIs(WindowState::Open)) return;
    NotificationBase::OnPointerClick(data);
    ContinueAndShop(unlockedSkin.Get());
}

} // namespace Kestro::Skyrondel::UI::Notifications
