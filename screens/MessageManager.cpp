/*
 * Ties the message action to the turn manager for the lifetime of this component, registering it
 * on Awake and removing it on destruction.
 */
#include "screens/MessageManager.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "gameplay/TurnManager.h"

using Kestro::Skyrondel::UI::Messages::MessageManager;

ENGINE_REFLECT(MessageManager, "Kestro.Skyrondel.UI.Messages.MessageManager", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<MessageManager>>();
}

namespace Kestro::Skyrondel::UI::Messages {

void MessageManager::Awake() {
    SingletonBehaviour::Awake();
    TurnManager::Register(ENGINE_BIND(this, MessageManager, ShowMessage), TurnManager::Require::Landed);
}

// Binds the same object and method as the registration, so the manager can find the entry and
// keeps no call into a destroyed component.
void MessageManager::OnDestroy() { TurnManager::Unregister(ENGINE_BIND(this, MessageManager, ShowMessage)); }

} // namespace Kestro::Skyrondel::UI::Messages
