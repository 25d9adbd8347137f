/*
 * Serves static calls from one dictionary in memory, which is loaded from its file on first use.
 * Set and Restore compare first and leave equal data alone, which spares needless writes. A change
 * made without saving stays in memory until some later Save, which writes the whole dictionary.
 */
#include "config/playerdata/SecurePrefs.h"

#include "core/serialization/FilenameAttribute.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/JsonMemberAttributes.h"
#include "core/serialization/KeyAttribute.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Kestro::Skyrondel::Serialization {

namespace {

std::shared_ptr<SecurePrefs>& InstanceSlot() {
    static Engine::ResettableStatic<std::shared_ptr<SecurePrefs>> instance;
    return *instance;
}

} // namespace

SecurePrefs& SecurePrefs::Instance() {
    std::shared_ptr<SecurePrefs>& instance = InstanceSlot();
    if (!instance) instance = LoadOrCreate<SecurePrefs>(Filename, false);
    return *instance;
}

const Engine::Box* SecurePrefs::Find(const std::string& key) const {
    // The returned pointer leads into the map, so it must not be kept across Clear, Restore or
    // Reset.
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

void SecurePrefs::Set(const std::string& key, const Engine::Box& value, bool executeSave) {
    SecurePrefs& prefs = Instance();
    const Engine::Box* stored = prefs.Find(key);
    // An equal value returns before the save, so setting it with executeSave false and then again
    // with true writes nothing the second time.
    if (stored && *stored == value) return;
    prefs.dictionary[key] = value;
    if (executeSave) prefs.Save();
}

bool SecurePrefs::Has(const std::string& key) { return Instance().Find(key) != nullptr; }

void SecurePrefs::Clear() { Instance().dictionary.clear(); }

// Returns a copy of the map, so later Set and Clear calls do not alter it.
SecurePrefs::Values SecurePrefs::Snapshot() { return Instance().dictionary; }

void SecurePrefs::Restore(Values values) {
    SecurePrefs& prefs = Instance();
    if (prefs.dictionary == values) return;
    prefs.dictionary = std::move(values);
    prefs.Save();
}

void SecurePrefs::Save() const { SaveOrReport(Filename); }

void SecurePrefs::Reset() {
    Delete(Filename);
    // This can destroy the object the method runs on, so it has to stay the last statement.
    InstanceSlot() = std::make_shared<SecurePrefs>();
}

} // namespace Kestro::Skyrondel::Serialization

namespace Serialization = Kestro::Skyrondel::Serialization;
namespace SaveFiles = Kestro::Skyrondel::Utility::Serialization;

ENGINE_REFLECT(Serialization::SecurePrefs, "Kestro.Skyrondel.Serialization.SecurePrefs", Engine::ModuleNames::Game) {
    // The dictionary is the one member registered here; it is private, hence the NonPublic mark.
    type.Base<SaveFiles::SaveData>()
        .ClassAttribute<SaveFiles::KeyAttribute>(SaveFiles::FromSetting{"SecurePrefsKey"})
        .ClassAttribute<SaveFiles::IvAttribute>(SaveFiles::FromSetting{"SecurePrefsIv"})
        .ClassAttribute<SaveFiles::FilenameAttribute>(Serialization::SecurePrefs::Filename)
        .Field("dictionary", &Serialization::SecurePrefs::dictionary)
        .NonPublic()
        .With<SaveFiles::JsonPropertyAttribute>(true);
}
