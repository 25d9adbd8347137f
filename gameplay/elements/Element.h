#pragma once
// A numbered block of the play field. This part holds what the whole game shares: the
// movement lock, the count of live elements, the static events of activation and
// destruction, and the pool contract the play field uses to clear itself.
#include "config/levels/ElementData.h"
#include "engine/base/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::Elements {

class Element : public Engine::Behaviour {
public:
    // The look of diamond-carrying elements, whatever the palette.
    static constexpr Engine::Color GOLD_COLOR{1, 1, 0, 1};

    // A lock counter, not a flag: writing false takes one lock, writing true gives one back,
    // and reading is true only while no lock is held. A release without a lock counts as one
    // the other way and blocks as well, so every holder must pair its writes.
    static bool CanMove();
    static void SetCanMove(bool value);

    // Live elements; the level is won when a destruction brings it to 0.
    static int ElementCount();
    static void SetElementCount(int value);

    // At the start of every activation.
    static Engine::Event<Element&> OnActivate;
    // Once per destruction, with the ball that destroyed the element.
    static Engine::Event<Element&, PlayerManagement::BasePlayer&> OnElementDestroyedByPlayer;
    // Every time an element is disabled, destroyed or not.
    static Engine::Event<Element&> OnElementDestroyed;

    // Takes the element out of its pool.
    virtual void Activate();
    // Puts it back: the element's object is deactivated.
    virtual void Deactivate();
    // The pool reuses only inactive elements.
    virtual bool IsActive() const { return active; }

    // The element's number.
    std::int32_t Level() const { return level; }
    void SetLevel(std::int32_t value) { level = value; }

    // A copy of the record the element was configured from.
    SkyRondelEditor::Serialization::ElementData Data;

private:
    bool active = false;
    std::int32_t level = 0;
};

} // namespace Kestro::Skyrondel::Elements
