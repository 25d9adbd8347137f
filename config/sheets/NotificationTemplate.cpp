/*
 * Registers the members of a notification row with the reflection system, on top of those of
 * ConfigItem.
 */
#include "config/sheets/NotificationTemplate.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::Config::NotificationTemplate;

ENGINE_REFLECT(NotificationTemplate, "Kestro.Skyrondel.Config.NotificationTemplate", Engine::ModuleNames::Game) {
    // The row's own `id` and the inherited Id differ only in case, so the spelling matters.
    // `delay` is registered as plain text, not as a duration.
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>()
        .Field("id", &NotificationTemplate::id)
        .Field("title", &NotificationTemplate::title)
        .Field("text", &NotificationTemplate::text)
        .Field("icon", &NotificationTemplate::icon)
        .Field("delay", &NotificationTemplate::delay)
        .Field("groupId", &NotificationTemplate::groupId)
        .Field("effect", &NotificationTemplate::effect);
}
