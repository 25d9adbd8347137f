/*
 * Hands both directions to ReflectedJson with the same plain style, so text written here is read
 * back under the same rules; it keeps no state.
 */
#include "modules/configModule/DefaultSerializer.h"

#include "modules/serialization/ReflectedJson.h"

namespace Kestro::Modules::ConfigModule {

using Serialization::JsonStyle;
using Serialization::ReflectedJson;

std::string DefaultSerializer::Serialize(const Engine::Box& obj) const { return ReflectedJson::Write(obj, JsonStyle::Plain()); }

Engine::Box DefaultSerializer::DeSerialize(std::string_view text, const Engine::TypeInfo* type) const {
    return ReflectedJson::Read(text, type, JsonStyle::Plain());
}

} // namespace Kestro::Modules::ConfigModule
