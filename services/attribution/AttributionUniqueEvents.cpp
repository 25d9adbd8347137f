/*
 * Remembers which once-only events were recorded. Instance loads the list on first use, Contains
 * searches it in memory, and Add extends it and rewrites the file. Callers should ask Contains
 * first, because Add throws on a key it already holds.
 */
#include "services/attribution/AttributionUniqueEvents.h"

#include "core/serialization/FilenameAttribute.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/JsonMemberAttributes.h"
#include "core/serialization/KeyAttribute.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"

#include <algorithm>
#include <memory>

namespace Kestro::Skyrondel::Serialization {

namespace {

std::shared_ptr<AttributionUniqueEvents>& InstanceSlot() {
    static Engine::ResettableStatic<std::shared_ptr<AttributionUniqueEvents>> instance;
    return *instance;
}

} // namespace

AttributionUniqueEvents& AttributionUniqueEvents::Instance() {
    std::shared_ptr<AttributionUniqueEvents>& instance = InstanceSlot();
    // An empty slot is what triggers the load, so the file is read again only after the slot has
    // been emptied.
    if (!instance) instance = LoadOrCreate<AttributionUniqueEvents>(Filename, false);
    return *instance;
}

bool AttributionUniqueEvents::Contains(const std::string& key) {
    const std::vector<std::string>& list = Instance().list;
    return std::find(list.begin(), list.end(), key) != list.end();
}

void AttributionUniqueEvents::Add(const std::string& key) {
    if (Contains(key)) throw Engine::ArgumentException("Duplicate Key '" + key + "'");
    AttributionUniqueEvents& events = Instance();
    // The key joins the list before the file is written. If Save throws, Contains still finds the
    // key for as long as this instance is held, though the file may lack it.
    events.list.push_back(key);
    events.Save(Filename);
}

} // namespace Kestro::Skyrondel::Serialization

namespace SaveFiles = Kestro::Skyrondel::Utility::Serialization;
using Kestro::Skyrondel::Serialization::AttributionUniqueEvents;

ENGINE_REFLECT(AttributionUniqueEvents, "Kestro.Skyrondel.Serialization.AttributionUniqueEvents",
               Engine::ModuleNames::Game) {
    type.Base<SaveFiles::SaveData>()
        .ClassAttribute<SaveFiles::KeyAttribute>(SaveFiles::FromSetting{"AttributionSaveKey"})
        .ClassAttribute<SaveFiles::IvAttribute>(SaveFiles::FromSetting{"AttributionSaveIv"})
        .ClassAttribute<SaveFiles::FilenameAttribute>(AttributionUniqueEvents::Filename)
        .Field("list", &AttributionUniqueEvents::list)
        .NonPublic()
        .With<SaveFiles::JsonPropertyAttribute>();
}
