#pragma once
// One tile of the skin shop: the skin's ball, a padlock while it is locked, the price while
// it is not bought, and a background colour for equipped (element colour 1), owned or
// buyable (5) and locked (6). A tap equips an owned skin at once, or opens the detail popup
// in the view that fits: the ability of the equipped skin, the offer, the diamonds missing,
// or what unlocks it. A confirmed offer pays the price as diamonds flying from the counter
// to the tile, with all input blocked until 0.5 s after the skin is equipped.
#include "engine/audio/AudioSource.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ui/ColorCopy.h"

#include <cstdint>
#include <memory>

namespace Kestro::Skyrondel::UI::Skins {

class Skin;

class SkinViewer : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    static constexpr std::int32_t EquippedColor = 1;
    static constexpr std::int32_t OwnedColor = 5;
    static constexpr std::int32_t LockedColor = 6;
    static constexpr float ClickScale = 0.85f;
    static constexpr float ClickSeconds = 0.1f;
    static constexpr float UnblockSeconds = 0.5f;

    // Set in the scene (the tile template).
    Engine::Ref<Engine::Image> SkinPreview;
    Engine::Ref<Engine::GameObject> CostContainer;
    Engine::Ref<Engine::GameObject> Lock;

    // The tile of the equipped skin; null before the first equip a tile heard.
    static SkinViewer* Active();

    void Init(std::shared_ptr<Skin> skin);
    void OnEnable() override;
    void OnDestroy() override;

    // Price text, padlock, price and colour from the skin's state now; an empty preview
    // takes the ball picture once it has loaded.
    void UpdateDisplay();
    void OnPointerClick(Engine::UiEventData& data) override;
    // A tap: the click animation, and the popup when it is closed.
    void OnPointerClick();
    void OpenPopup(bool skipAnimation);

    const std::shared_ptr<Skin>& GetSkin() const { return skin; }
    bool IsInitialized() const { return initialized; }
    bool IsBuying() const { return buying; }
    Engine::Text* CostDisplay() const { return costDisplay.Get(); }
    ColorCopy* Colour() const { return colorCopy.Get(); }

private:
    void SkinOnActiveChanged(const std::shared_ptr<Skin>& changed);
    static Engine::Routine TryPurchase(Engine::Ref<SkinViewer> self, bool skipAnimation);
    static Engine::Routine ClickAnimation(Engine::Ref<SkinViewer> self);

    std::shared_ptr<Skin> skin;
    bool initialized = false;
    bool buying = false;
    Engine::Ref<Engine::Text> costDisplay;
    Engine::Ref<Engine::AudioSource> audio;
    Engine::Ref<ColorCopy> colorCopy;
};

} // namespace Kestro::Skyrondel::UI::Skins
