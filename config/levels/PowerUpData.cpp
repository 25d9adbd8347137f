/*
 * Hands out pickup ids from one static counter and registers the class for reflection. An id is
 * drawn at the first Uid call and then kept, so the numbers follow the order of those calls, not
 * of creation. The reset handler returns the counter to 0, and the next id drawn is 1 again.
 */
#include "config/levels/PowerUpData.h"

#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "modules/serialization/JsonAttributes.h"

namespace Kestro::SkyRondelEditor::Serialization {

std::int32_t PowerUpData::idCounter = 0;

namespace {
[[maybe_unused]] const bool reset = Engine::StaticReset::Register([] { PowerUpData::idCounter = 0; });
}

std::int32_t PowerUpData::Uid() {
    // An optional marks the missing id, because 0 is itself an id after the wrap. A pickup copied
    // after this point shares its id with the copy.
    if (!_uid) {
        // Wraps from the largest value to 0 without signed overflow.
        idCounter = static_cast<std::int32_t>((static_cast<std::uint32_t>(idCounter) + 1u) & 0x7FFFFFFFu);
        _uid = idCounter;
    }
    return *_uid;
}

} // namespace Kestro::SkyRondelEditor::Serialization

using Kestro::SkyRondelEditor::Serialization::PowerUpData;

ENGINE_REFLECT(PowerUpData, "Kestro.SkyRondelEditor.Serialization.PowerUpData", Engine::ModuleNames::Game) {
    type.Field("TypeId", &PowerUpData::TypeId)
        .With<Kestro::Modules::Serialization::JsonNameAttribute>("Id")
        .Field("LocalPos", &PowerUpData::LocalPos)
        .StaticField("idCounter", &PowerUpData::idCounter);
}
