/*
 * Switches an image on for a while so that it catches clicks, then off again. Each BlockClicks
 * call starts its own Block routine, and GenerateBlockCallbacks ties the same call to the clicks
 * of the buttons under the canvas that Awake found.
 */
#include "screens/ui/Clickblocker.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

ENGINE_REFLECT(Clickblocker, "Clickblocker", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<Clickblocker>>()
        .Field("blockTime", &Clickblocker::blockTime);
}

void Clickblocker::Awake() {
    SingletonBehaviour::Awake();
    root = GetComponentInParent<Engine::Canvas>();
    blocker = GetComponent<Engine::Image>();
    // Starts unblocked, whatever state the image was saved in.
    SetBlockActive(false);
}

void Clickblocker::BlockClicks() { BlockClicks(blockTime); }

void Clickblocker::BlockClicks(float seconds) { StartRoutine(Block(this, seconds)); }

Engine::Routine Clickblocker::Block(Engine::Ref<Clickblocker> self, float seconds) {
    self->SetBlockActive(true);
    co_yield Engine::WaitForSeconds{seconds};
    self->SetBlockActive(false);
}

void Clickblocker::SetBlockActive(bool active) {
    if (auto* image = blocker.Get()) image->SetEnabled(active);
}

void Clickblocker::GenerateBlockCallbacks() {
    blockCallbacks.Clear();
    Engine::Canvas* canvas = root.Get();
    // Without a canvas the earlier listeners are already gone and no new ones are added.
    if (!canvas) return;
    for (Engine::Button* button : canvas->GetComponentsInChildren<Engine::Button>(true)) {
        // The listener holds a Ref and tests it, since a button may outlive this component.
        blockCallbacks.Add(button->OnClick(), [self = Engine::Ref<Clickblocker>(this)] {
            if (self) self->BlockClicks();
        });
    }
}
