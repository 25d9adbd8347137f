/*
 * Loads the character's JSON name tables and gives access to their texts by member name. The
 * reflection blocks tie names to fields; the loaders registered at start build a table and hand
 * the file's bytes to Read. Read passes each text on to SetItem and resolves the skeleton path
 * through Resources. Later lookups use Find when a name may be unknown, or GetItem.
 */
#include "screens/character/CharacterDictionaries.h"

#include "core/collections/ReflectionDictionaryExtensions.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <nlohmann/json.hpp>

using Kestro::Skyrondel::AnimationDictionary;
using Kestro::Skyrondel::CharacterDictionary;
using Kestro::Skyrondel::SkinDictionary;

ENGINE_REFLECT(CharacterDictionary, "Kestro.Skyrondel.CharacterDictionary", Engine::ModuleNames::Game) {
    type.Field("animation", &CharacterDictionary::animation);
}

ENGINE_REFLECT(SkinDictionary, "Kestro.Skyrondel.SkinDictionary", Engine::ModuleNames::Game) {
    type.Base<CharacterDictionary>()
        .Field("classic", &SkinDictionary::classic)
        .Field("ember", &SkinDictionary::ember)
        .Field("frost", &SkinDictionary::frost)
        .Field("leaf", &SkinDictionary::leaf)
        .Field("ocean", &SkinDictionary::ocean)
        .Field("night", &SkinDictionary::night);
}

ENGINE_REFLECT(AnimationDictionary, "Kestro.Skyrondel.AnimationDictionary", Engine::ModuleNames::Game) {
    type.Base<CharacterDictionary>()
        .Field("start", &AnimationDictionary::start)
        .Field("stay", &AnimationDictionary::stay)
        .Field("end", &AnimationDictionary::end);
}

namespace Kestro::Skyrondel {
namespace {

using Utility::Collections::ReflectionDictionaryExtensions;

// One loader body serves both table types. An exception from Read leaves the loader, so a
// half-filled table is never returned. The path argument is unused, which is why the messages name
// the key and not the file.
template <class T>
void RegisterLoader(const char* name) {
    Engine::AssetLoaders::Register<T>(name, {".json"}, [](const std::string& bytes, const std::filesystem::path&) {
        auto table = std::make_shared<T>();
        table->Read(bytes);
        return table;
    });
}

// Registration happens in the initializer, before any code asks for a table; the value itself is
// not used.
[[maybe_unused]] const bool registered = [] {
    RegisterLoader<SkinDictionary>("SkinDictionary");
    RegisterLoader<AnimationDictionary>("AnimationDictionary");
    return true;
}();

} // namespace

// Restricts lookups to public instance members, so a text field made private or static would no
// longer be found by its key.
Engine::BindingFlags CharacterDictionary::Access() const { return Engine::BindingFlags::Instance | Engine::BindingFlags::Public; }

std::string CharacterDictionary::GetItem(const std::string& key) { return ReflectionDictionaryExtensions::Get(*this, key); }

void CharacterDictionary::SetItem(const std::string& key, const std::string& value) {
    ReflectionDictionaryExtensions::Set(*this, key, value);
}

std::optional<std::string> CharacterDictionary::Find(const std::string& key) {
    const Engine::FieldInfo* field = ReflectionDictionaryExtensions::FindField(*this, key, false);
    // "animation" is a real field but holds skeleton data, not text. On an AnimationDictionary,
    // "stay" gives its text while "animation" gives nothing.
    if (!field || key == "animation") return std::nullopt;
    return GetItem(key);
}

// Members are applied one by one: keys absent from the JSON leave their fields as they were, and a
// failure midway leaves the earlier ones set.
void CharacterDictionary::Read(const std::string& json) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        // Turned into a FormatException, the type the other checks here throw, so a caller has one
        // kind of error to handle.
        throw Engine::FormatException(std::string("A character table is not valid JSON: ") + error.what());
    }
    if (!root.is_object()) throw Engine::FormatException("A character table is a JSON object");
    for (const auto& [key, value] : root.items()) {
        // Tested before the value is read as a string, so {"start": 3} fails with the key in the
        // message instead of a JSON library type error.
        if (!value.is_string()) throw Engine::FormatException("Character table member \"" + key + "\" is not a text");
        if (key == "animation") {
            animation = Engine::Resources::Load<Platform::SkeletonData>(value.get<std::string>());
            // A path that finds no skeleton rejects the whole table.
            if (!animation) throw Engine::FormatException("No skeleton data \"" + value.get<std::string>() + "\"");
        } else {
            SetItem(key, value.get<std::string>());
        }
    }
}

} // namespace Kestro::Skyrondel
