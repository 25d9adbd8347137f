#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "screens/notifications/SkinBuyNotification.h"
#include "screens/notifications/SkinUnlockNotification.h"

using Kestro::Skyrondel::UI::Notifications::SkinBuyNotification;
using Kestro::Skyrondel::UI::Notifications::SkinUnlockNotification;

ENGINE_REFLECT(SkinBuyNotification, "Kestro.Skyrondel.UI.Notifications.SkinBuyNotification", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

ENGINE_REFLECT(SkinUnlockNotification, "Kestro.Skyrondel.UI.Notifications.SkinUnlockNotification", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}
