#pragma once
// The pointer area over the play field through which the player aims and shoots. While the
// first finger is down it turns the pointer into an upward aim, stores it and keeps the
// predicted path on screen; on release it launches the main ball along that path.
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <optional>

namespace Kestro::Skyrondel::PlayerManagement {

class PlayerPathPredictionManager : public Utility::Singletons::SingletonBehaviour<PlayerPathPredictionManager>,
                                    public Engine::IPointerDownHandler,
                                    public Engine::IDragHandler,
                                    public Engine::IPointerUpHandler {
public:
    // Only the first finger (the mouse) aims.
    static constexpr int AimingPointer = 0;

    // Raised at each accepted press and drag step; menus use it to get out of the way.
    static Engine::Event<> OnClick;

    // The ball may be aimed now: the gate is open, it rests, it is alone, and neither the
    // game-over nor the win screen is up.
    static bool CanDraw();

    // The unit aim from the main ball towards the world point. A point within one unit of
    // the ball leans up, so the aim never vanishes; forceAimUp mirrors a point below.
    static Engine::Vector2 GetPointerDirection(Engine::Vector3 worldPoint, bool forceAimUp);
    static Engine::Vector2 GetPointerDirection(const Engine::UiEventData& pointer, bool forceAimUp);

    const std::optional<Engine::Vector3>& LastPointerDirection() const { return lastPointerDirection; }

    void OnPointerDown(Engine::UiEventData& pointer) override;
    void OnDrag(Engine::UiEventData& pointer) override;
    void OnPointerUp(Engine::UiEventData& pointer) override;
    void Update() override;

private:
    void StoreAim(const Engine::UiEventData& pointer);

    std::optional<Engine::Vector3> lastPointerDirection;
};

} // namespace Kestro::Skyrondel::PlayerManagement
