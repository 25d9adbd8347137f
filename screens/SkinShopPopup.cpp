/*
 * Fills the one detail popup for whichever tile asks for it. The four Show functions for the views
 * all lead to Fill, which remembers the tile, opens the dialog unless told to skip that, and sets
 * the texts, buttons and picture for the view. A wallet change goes back to the remembered tile
 * through UpdatePopup. Awake has to collect the widgets before Fill can reach them; a widget that
 * was not found is left out.
 */
#include "screens/SkinShopPopup.h"

#include "config/conditions/SimpleCondition.h"
#include "config/operations/AssignOperation.h"
#include "config/playerdata/User.h"
#include "config/variables/ConfigVariableContainer.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "screens/Skin.h"
#include "screens/ui/DownloadedTemplate.h"
#include "screens/ui/NumberFormatter.h"

#include <fmt/format.h>

using Kestro::Skyrondel::UI::Skins::SkinShopPopup;

// The method names are what the scene's buttons are bound to, so they have to stay in step with
// the scene.
ENGINE_REFLECT(SkinShopPopup, "Kestro.Skyrondel.UI.Skins.SkinShopPopup", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::UI::Dialog>()
        .Field("clickBlock", &SkinShopPopup::clickBlock)
        .Method("Confirm", &SkinShopPopup::Confirm)
        .Method("Decline", &SkinShopPopup::Decline)
        .Method("Close", &SkinShopPopup::Close);
}

namespace Kestro::Skyrondel::UI::Skins {
namespace {

Engine::Ref<SkinShopPopup>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<SkinShopPopup>> instance;
    return *instance;
}

// Falls back to the key itself while there is no translation module, so the title still shows
// something.
std::string Translate(const char* key) {
    auto* translations = Utility::ModuleManagement::TranslationManager::Instance().Module();
    return translations ? translations->GetTranslation(key) : key;
}

} // namespace

Engine::Event<> SkinShopPopup::OnShow;
Engine::Event<> SkinShopPopup::OnClose;

namespace {
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    SkinShopPopup::OnShow.Clear();
    SkinShopPopup::OnClose.Clear();
});
} // namespace

SkinShopPopup* SkinShopPopup::Instance() { return Slot().Get(); }

void SkinShopPopup::Awake() {
    Dialog::Awake();
    Slot() = this;
    if (GetGameObject()->ChildCount() > 0) {
        Engine::GameObject* body = GetGameObject()->GetChild(0);
        // Title, Condition and AbilityInfo pick texts 0, 1 and 2 from this list, and the buttons
        // work the same way. Reordering the widgets under the first child therefore changes which
        // one is filled. Inactive ones are included, because Fill switches buttons off and on.
        for (auto* text : body->GetComponentsInChildren<Engine::Text>(true)) texts.emplace_back(text);
        for (auto* button : body->GetComponentsInChildren<Engine::Button>(true)) buttons.emplace_back(button);
        image = body->GetComponentInChildren<Engine::Image>(true);
        layoutUpdater = body->GetComponent<Utility::UI::LayoutUpdater>();
    }
    // Needs the buttons collected above, since the price text is looked up inside the buy button.
    if (auto* buy = BuyButton()) cost = buy->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    Listen(User::OnDiamondCountChanged, [this](std::int32_t value, std::int32_t change) { UpdatePopup(value, change); });
}

void SkinShopPopup::OnDestroy() {
    // A later popup may already have taken the slot in its Awake; that entry must stay.
    if (Slot().Get() == this) Slot() = nullptr;
}

void SkinShopPopup::Show() {
    Dialog::Show();
    // The shop listens to this and hides its close button, then shows it again on OnClose.
    OnShow.Raise();
    if (auto* updater = layoutUpdater.Get()) updater->ForceLayoutUpdate(1);
    if (auto* blocker = clickBlock.Get()) blocker->SetActive(true);
}

void SkinShopPopup::CloseCallback() {
    OnClose.Raise();
    if (auto* blocker = clickBlock.Get()) blocker->SetActive(false);
    Dialog::CloseCallback();
}

void SkinShopPopup::ShowSkill(SkinViewer& tile, bool skipAnimation) { Fill(tile, skipAnimation, View::Skill); }
void SkinShopPopup::ShowBuy(SkinViewer& tile, bool skipAnimation) { Fill(tile, skipAnimation, View::Buy); }
void SkinShopPopup::ShowMissingDiamonds(SkinViewer& tile, bool skipAnimation) { Fill(tile, skipAnimation, View::Missing); }
void SkinShopPopup::ShowLocked(SkinViewer& tile, bool skipAnimation) { Fill(tile, skipAnimation, View::Locked); }

// Sets or clears each text and button on every call, because the popup still holds what the
// previous tile or view left there. For example, going from Locked to Buy empties the condition
// line and switches the buy button on.
void SkinShopPopup::Fill(SkinViewer& tile, bool skipAnimation, View view) {
    skinViewer = &tile;
    // Runs before the skin is tested, so a tile without a skin still opens the popup, with its
    // earlier contents.
    if (!skipAnimation) Show();
    const auto& skin = tile.GetSkin();
    if (!skin) return;
    auto set = [](Engine::Text* text, const std::string& value) {
        if (text) text->SetText(value);
    };
    auto show = [](Engine::Button* button, bool shown) {
        if (button) button->GetGameObject()->SetActive(shown);
    };
    show(BuyButton(), view == View::Buy);
    show(AdButton(), view == View::Missing);
    // Indexed by the View value, so the order has to match the enum: Skill is 0 and has no title,
    // Missing is 2 and gives MissingKey. The empty entry is not sent to Translate.
    const char* titles[] = {"", BuyKey, MissingKey, LockedKey};
    const char* title = titles[static_cast<int>(view)];
    set(Title(), *title ? Translate(title) : "");
    set(AbilityInfo(), AbilityText(*skin));
    set(Condition(), view == View::Locked ? ConditionText(*skin) : "");
    // Set only for Buy, as the price sits inside the buy button, which the other views hide.
    if (view == View::Buy) set(cost.Get(), NumberFormatter::FormatCost(skin->DiscountCost()) + "<sprite=0>");
    const bool ballPicture = view == View::Skill || view == View::Buy;
    // Missing and Locked show the give-up picture in place of the ball. Either asset is null until
    // it has loaded, and the picture is then set to null.
    if (auto* picture = image.Get()) picture->SetSprite(ballPicture ? tile.GetSkin()->Sprite().Asset() : tile.GetSkin()->GiveUpSprite().Asset());
}

void SkinShopPopup::UpdatePopup(std::int32_t, std::int32_t) {
    // The listener stays registered while the popup is hidden, so wallet changes have to be
    // ignored then. Which view to show is left to the tile.
    if (!GetGameObject()->ActiveSelf()) return;
    if (auto* tile = skinViewer.Get()) tile->OpenPopup(true);
}

std::string SkinShopPopup::AbilityText(const Skin& skin) {
    using Utility::ConfigInstructions::Operations::AssignOperation;
    // A skin without an ability has a null operation; the cast then gives null too, and both cases
    // end in the empty text.
    const auto* assignment = dynamic_cast<const AssignOperation*>(skin.ActivateOperation().get());
    if (!assignment || !assignment->Variable()) return "";
    return FormatDownloaded(assignment->Variable()->TranslatedDescription(), assignment->Value().ToText());
}

std::string SkinShopPopup::ConditionText(const Skin& skin) {
    using Utility::ConfigInstructions::Conditions::SimpleCondition;
    using Utility::ConfigInstructions::ConfigHelpers::ConfigVariableContainer;
    const auto* condition = dynamic_cast<const SimpleCondition*>(skin.UnlockCondition().get());
    if (!condition) return "";
    // Reads the variable's current value on each call, so the progress is up to date whenever the
    // view is filled. A description "Level" with value 3 and target 10 gives "Level 3/10".
    const auto& variable = ConfigVariableContainer::Instance().GetVariable(condition->Variable());
    return fmt::format("{0} {1}/{2}", variable->TranslatedDescription(), variable->Value().ToText(),
                       condition->TargetValue().ToText());
}

} // namespace Kestro::Skyrondel::UI::Skins
