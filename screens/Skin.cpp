/*
 * Turns skin data into live skins and handles their price, ownership and activation. Purchases and
 * the equipped id live in SecurePrefs, while the active skin and the sale discount are static
 * state shared by all skins. Create grants free skins and activates the equipped one; Activate
 * undoes the previous skin's assignment, runs the new operation and raises OnActiveChanged. The
 * active skin is stored by that event's first listener, so the listener order matters.
 */
#include "screens/Skin.h"

#include "config/conditions/ConditionFactory.h"
#include "config/conditions/ConstCondition.h"
#include "config/moduleManagement/ConfigManager.h"
#include "config/operations/AssignOperation.h"
#include "config/operations/OperationFactory.h"
#include "config/playerdata/SecurePrefs.h"
#include "config/playerdata/User.h"
#include "config/variables/ConfigMapping.h"
#include "core/templating/TemplateAttributes.h"
#include "core/templating/TemplateVars.h"
#include "engine/base/Console.h"
#include "engine/base/StaticReset.h"
#include "engine/base/WhiteSpace.h"
#include "engine/reflection/ModuleNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Kestro::Skyrondel::UI::Skins {

namespace Conditions = Utility::ConfigInstructions::Conditions;
namespace Operations = Utility::ConfigInstructions::Operations;
using Serialization::SecurePrefs;
using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {

struct CatalogueState {
    std::shared_ptr<Skin> active;
    std::int32_t saleDiscount = 0;
};

// Built on first use, so callers do not depend on the initialisation order of statics in other
// files.
CatalogueState& State() {
    static CatalogueState state;
    return state;
}

void StoreActive(std::shared_ptr<Skin> skin) { State().active = std::move(skin); }

std::string KeyOf(const char* format, const std::string& name) { return fmt::format(fmt::runtime(format), name); }

template <class Predicate>
std::int32_t CountSkins(Predicate predicate) {
    const auto& skins = ModuleManagement::ConfigManager::GetAllSkins();
    return static_cast<std::int32_t>(std::count_if(skins.begin(), skins.end(), [&](const auto& skin) { return predicate(*skin); }));
}

} // namespace

// Must stay above the token below: statics within one file are initialised in order of definition,
// and the listener needs a finished event.
Skin::ActiveChangedEvent Skin::OnActiveChanged;

namespace {

// Active's own listener comes first, so every later listener may read Active.
[[maybe_unused]] const Engine::EventToken storeActiveToken = Skin::OnActiveChanged.Add(&StoreActive);
// Clearing the event also removes StoreActive, so it is added back at once, ahead of any listener
// that registers after the reset.
[[maybe_unused]] const bool resetRegistered = Engine::StaticReset::Register([] {
    State() = CatalogueState{};
    Skin::OnActiveChanged.Clear();
    Skin::OnActiveChanged.Add(&StoreActive);
});

} // namespace

Skin::Skin(const SkinData& data)
    : id(data.id),
      cost(data.cost),
      name(data.name),
      sprite(KeyOf(SpriteKeyFormat, data.name)),
      giveUpSprite(KeyOf(GiveUpSpriteKeyFormat, data.name)),
      effectTemplate(KeyOf(EffectTemplateKeyFormat, data.name)) {
    // A blank condition means unlocked from the start. A blank ability leaves the operation null,
    // and Activate then only reports and raises the event.
    unlockCondition = Engine::IsNullOrWhiteSpace(data.condition)
                          ? std::make_shared<const Conditions::ConstCondition>(true)
                          : Conditions::ConditionFactory::ParseCondition(data.condition);
    if (!Engine::IsNullOrWhiteSpace(data.ability))
        activateOperation = Operations::OperationFactory::ParseOperation(data.ability);
}

std::shared_ptr<Skin> Skin::Create(const SkinData& data) {
    // A shared pointer must own the skin before EquipSkin is called, as Activate uses
    // shared_from_this, which throws on an unowned object.
    std::shared_ptr<Skin> skin(new Skin(data));
    // Looks at the discounted price, so a 100 percent sale also grants an unlocked skin.
    if (skin->DiscountCost() == 0 && !skin->IsPurchased() && skin->IsUnlocked()) {
        // Granted and equipped in one write of the store.
        SecurePrefs::Set(skin->PurchasedKey(), true, false);
        skin->SetIsEquipped(true);
    }
    // Also reached by a skin granted just above, since its id has been stored by then.
    if (skin->IsEquipped()) skin->EquipSkin();
    Utility::Templating::TemplateVars::RegisterContainer(skin);
    return skin;
}

std::string Skin::PurchasedKey() const { return fmt::format(fmt::runtime(PurchasedKeyFormat), id); }

std::int32_t Skin::DiscountCost() const {
    // Left to right in float, as the shop has always priced: 5 at 30 % costs 3, not 4.
    const float scaled = static_cast<float>(cost) * 0.01f;
    // Cost 100 with a discount of 25 gives 1 x 75 = 75; a discount of 100 multiplies by 0 and
    // makes the skin free.
    const float discounted = scaled * static_cast<float>(100 - SaleDiscount());
    return static_cast<std::int32_t>(std::nearbyint(discounted));
}

std::int32_t Skin::MissingStars() const { return cost - User::Current().DiamondCount(); }

bool Skin::IsAffordable() const { return User::Current().DiamondCount() >= DiscountCost(); }

bool Skin::IsUnlocked() const { return unlockCondition->Evaluate(*ConfigMapping::Instance()); }

bool Skin::IsPurchased() const { return SecurePrefs::Get(PurchasedKey(), false); }

void Skin::SetIsPurchased(bool value) { SecurePrefs::Set(PurchasedKey(), value, true); }

// One key holds a single id, so equipping a skin replaces the former one. With nothing stored the
// default is 0, which matches a skin whose id is 0.
bool Skin::IsEquipped() const { return SecurePrefs::Get<std::int32_t>(EquippedKey, 0) == id; }

void Skin::SetIsEquipped(bool value) {
    // False changes nothing: a skin stops being equipped when another id is written.
    if (value) SecurePrefs::Set(EquippedKey, id, true);
}

void Skin::EquipSkin() {
    SetIsEquipped(true);
    Activate();
}

void Skin::Activate() {
    // The reset comes before the new operation, because both skins may assign the same variable
    // and a later reset would wipe the new value. Reactivating the active skin resets its variable
    // and assigns it again.
    if (const std::shared_ptr<Skin>& previous = Active()) {
        // Only an assignment can be undone: its variable goes back to its default.
        if (auto assignment = std::dynamic_pointer_cast<const Operations::AssignOperation>(previous->activateOperation))
            assignment->Variable()->Reset();
    }
    Engine::Console::Report(Engine::ConsoleSeverity::Info,
                            "execute: " + (activateOperation ? activateOperation->ToString() : std::string()));
    if (activateOperation) activateOperation->Execute(*ConfigMapping::Instance());
    // Raised after the operation has run, so listeners see the changed configuration; until
    // StoreActive runs here, Active still returns the previous skin.
    OnActiveChanged.Raise(shared_from_this());
}

const std::shared_ptr<Skin>& Skin::Active() { return State().active; }

std::int32_t Skin::SaleDiscount() { return State().saleDiscount; }

// 150 becomes 100 and -5 becomes 0, so the factor 100 - discount in DiscountCost stays within
// 0..100.
void Skin::SetSaleDiscount(std::int32_t percent) { State().saleDiscount = std::clamp(percent, 0, 100); }

void Skin::EquipFallback() {
    const auto& skins = ModuleManagement::ConfigManager::GetAllSkins();
    // Does nothing once a skin is active, which lets the equipped skin activated by Create take
    // precedence.
    if (Active() || skins.empty()) return;
    auto bought = std::find_if(skins.begin(), skins.end(), [](const auto& skin) { return skin->IsPurchased(); });
    // The first purchased skin in catalogue order wins; if none is purchased, the first of the
    // catalogue is used.
    const std::shared_ptr<Skin>& fallback = bought != skins.end() ? *bought : skins.front();
    Engine::Console::Report(Engine::ConsoleSeverity::Warning, "No skin is equipped; equipping " + fallback->Name());
    // Activate rather than EquipSkin, so the stored equipped id is left as it is.
    fallback->Activate();
}

// Raises no event and undoes no assignment; the next Activate finds no previous skin and skips the
// reset. The sale discount is kept.
void Skin::ForgetActive() { State().active.reset(); }

// Evaluates each unlock condition at the time of the call, so the count follows the current
// configuration.
std::int32_t Skin::LockedCount() {
    return CountSkins([](const Skin& skin) { return !skin.IsUnlocked(); });
}

std::int32_t Skin::PurchasedCount() {
    return CountSkins([](const Skin& skin) { return skin.IsPurchased(); });
}

} // namespace Kestro::Skyrondel::UI::Skins

using Kestro::Skyrondel::UI::Skins::Skin;
using Kestro::Skyrondel::Utility::Templating::Attributes::TemplatePrefixProviderAttribute;
using Kestro::Skyrondel::Utility::Templating::Attributes::TemplateVariableAttribute;

ENGINE_REFLECT(Skin, "Kestro.Skyrondel.UI.Skins.Skin", Engine::ModuleNames::Game) {
    // The variable names "cost" and "missing" are given here as strings, so renaming the C++
    // getters does not change them.
    type.Field("name", &Skin::name).NonPublic().With<TemplatePrefixProviderAttribute>()
        .Property("Cost", &Skin::Cost).With<TemplateVariableAttribute>("cost")
        .Property("MissingStars", &Skin::MissingStars).With<TemplateVariableAttribute>("missing");
}
