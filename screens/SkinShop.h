#pragma once
// The skin shop: a dialog with one tile per catalogue skin in a scrolling grid of four
// columns, a video offer that pays 20 diamonds, and every payment shown as diamonds flying
// between the counter and a point of the shop. It tells the pause button when it starts
// opening (OnOpen) and closing (OnClose). Payments run on the task manager and each flight
// on its own diamond, so closing the shop cuts none of them short.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "framework/ui/Dialog.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility::Tasks {
class Task;
}

namespace Kestro::Skyrondel::UI::Diamonds {
class Diamond;
}

namespace Kestro::Skyrondel::UI::Skins {

class SkinScrollView;
class SkinViewer;

class SkinShop : public Utility::UI::Dialog {
public:
    static constexpr std::int32_t RewardDiamonds = 20;
    // Payments of more diamonds fly as fewer diamonds of a larger worth.
    static constexpr std::int32_t MaxFlyingDiamonds = 20;
    static constexpr float DiamondInterval = 0.05f;
    static constexpr float FlightSeconds = 0.5f;
    static constexpr float MaxArc = 0.1f;

    static Engine::Event<> OnOpen;
    static Engine::Event<> OnClose;

    // Set in the scene.
    Engine::Ref<Engine::Button> adButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::RectTransform> skinContainer;
    Engine::Ref<Engine::Template> skinTemplate;

    static SkinShop* Instance();

    void Awake() override;
    void OnDestroy() override;
    // Opened by the shop button: blocks input briefly and scrolls to the equipped skin.
    void Show() override;
    // Opened by a banner: taps the tile as the player would and scrolls to it.
    void Show(SkinViewer& tile);
    void CloseCallback() override;
    void ShowAd();

    struct Payment {
        std::int32_t count;
        std::int32_t worth;
        friend bool operator==(const Payment&, const Payment&) = default;
    };
    // More than 20 diamonds fly as the divisor of the count nearest to 20, each worth the
    // rest; the total stays the same.
    static Payment Group(std::int32_t count, std::int32_t worth);
    // Pays count x worth into the wallet at once and flies the diamonds from one point to
    // the other, grouped; the task ends 0.05 s after the last one set off.
    std::shared_ptr<Utility::Tasks::Task> StartMoveDiamonds(Engine::Transform* from, Engine::Transform* to,
                                                            std::int32_t count, std::int32_t worth);

    const std::vector<Engine::Ref<SkinViewer>>& Skins() const { return skins; }
    SkinScrollView* ScrollView() const;

private:
    void OnShowAdCompleted();
    static std::shared_ptr<Utility::Tasks::Task> MoveDiamonds(Engine::Transform* from, Engine::Transform* to,
                                                              std::int32_t count, std::int32_t worth);
    static Engine::Routine Payout(Engine::Ref<Engine::Transform> from, Engine::Ref<Engine::Transform> to,
                                  std::int32_t count, std::int32_t worth);
    static Engine::Routine DiamondRoutine(Engine::Ref<Diamonds::Diamond> diamond, Engine::Ref<Engine::Transform> target,
                                          std::int32_t worth);

    std::vector<Engine::Ref<SkinViewer>> skins;
    Engine::Ref<Engine::Component> skinScrollView;
};

} // namespace Kestro::Skyrondel::UI::Skins
