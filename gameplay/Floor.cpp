/*
 * Ends the game or removes a pickup when something touches the floor, and holds the floor in
 * place. Solid collisions and trigger overlaps both end in OnContact, which decides by the
 * components of the other object. Awake stores the local position that each physics step then
 * restores.
 */
#include "gameplay/Floor.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/pickups/PowerupHolderBase.h"

using Kestro::Skyrondel::Floor;

ENGINE_REFLECT(Floor, "Kestro.Skyrondel.Floor", Engine::ModuleNames::Game) { type.Base<Engine::Behaviour>(); }

namespace Kestro::Skyrondel {

void Floor::Awake() {
    Behaviour::Awake();
    startPos = GetTransform().LocalPosition();
}

void Floor::FixedUpdate() {
    if (GetTransform().LocalPosition() != startPos) GetTransform().SetLocalPosition(startPos);
}

void Floor::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (Engine::GameObject* other = collision.GetGameObject()) OnContact(*other);
}

void Floor::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (Engine::GameObject* object = other.GetGameObject()) OnContact(*object);
}

void Floor::OnContact(Engine::GameObject& other) {
    // The element test comes first: an object that also held a pickup would lose the game and not
    // be destroyed.
    if (other.GetComponent<Elements::Element>()) {
        if (auto* manager = GameManager::Instance()) manager->GameOver();
        return;
    }
    if (other.GetComponent<Powerups::PowerupHolderBase>()) Engine::Object::Destroy(&other);
}

} // namespace Kestro::Skyrondel
