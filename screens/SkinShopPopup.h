#pragma once
// The skin shop's detail popup, one for all tiles: the skin's picture, a title, the ability,
// the unlock progress, and a buy button (submits Yes), a video button (the shop's video) and
// a close button (submits No). It shows one of four views for a tile; while it is up, a
// change of the wallet evaluates its tile again and switches the view without a new
// opening, so the missing-diamonds view becomes the offer once a video has paid enough.
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/LayoutUpdater.h"
#include "screens/SkinViewer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::UI::Skins {

class Skin;

class SkinShopPopup : public Utility::UI::Dialog {
public:
    static constexpr const char* BuyKey = "buy_skin";
    static constexpr const char* MissingKey = "not_enough_stars";
    static constexpr const char* LockedKey = "locked";

    static Engine::Event<> OnShow;
    static Engine::Event<> OnClose;

    // The input blocker behind the popup; set in the scene.
    Engine::Ref<Engine::GameObject> clickBlock;

    static SkinShopPopup* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void CloseCallback() override;

    void ShowSkill(SkinViewer& tile, bool skipAnimation);
    void ShowBuy(SkinViewer& tile, bool skipAnimation);
    void ShowMissingDiamonds(SkinViewer& tile, bool skipAnimation);
    void ShowLocked(SkinViewer& tile, bool skipAnimation);
    // The buttons' bindings.
    void Confirm() { SubmitResult(Utility::UI::DialogResult::Yes); }
    void Decline() { SubmitResult(Utility::UI::DialogResult::No); }

    // The ability text of a skin: its assigned variable's translated description formatted
    // with the value; empty for no ability or another kind.
    static std::string AbilityText(const Skin& skin);
    // "description value/target" for a simple condition; empty for a constant one.
    static std::string ConditionText(const Skin& skin);

    Engine::Text* Title() const { return Text(0); }
    Engine::Text* Condition() const { return Text(1); }
    Engine::Text* AbilityInfo() const { return Text(2); }
    Engine::Button* BuyButton() const { return Button(0); }
    Engine::Button* AdButton() const { return Button(1); }
    Engine::Button* CloseButton() const { return Button(2); }
    Engine::Image* Picture() const { return image.Get(); }
    Engine::Text* Cost() const { return cost.Get(); }
    SkinViewer* Tile() const { return skinViewer.Get(); }

private:
    enum class View { Skill, Buy, Missing, Locked };
    void Fill(SkinViewer& tile, bool skipAnimation, View view);
    void UpdatePopup(std::int32_t value, std::int32_t change);
    Engine::Text* Text(std::size_t index) const { return index < texts.size() ? texts[index].Get() : nullptr; }
    Engine::Button* Button(std::size_t index) const { return index < buttons.size() ? buttons[index].Get() : nullptr; }

    std::vector<Engine::Ref<Engine::Text>> texts;
    std::vector<Engine::Ref<Engine::Button>> buttons;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Utility::UI::LayoutUpdater> layoutUpdater;
    Engine::Ref<Engine::Text> cost;
    Engine::Ref<SkinViewer> skinViewer;
};

} // namespace Kestro::Skyrondel::UI::Skins
