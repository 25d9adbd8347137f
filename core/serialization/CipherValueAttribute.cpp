/*
 * Holds the 16 bytes of a key or IV, or the name of the setting they come from, and registers the
 * common attribute with its two sealed forms. Bytes given in code are fixed at construction, while
 * a named setting is looked up at each call of Value. The two sealed types let SaveData ask a
 * class for its key and its IV separately.
 */
#include "core/serialization/CipherValueAttribute.h"

#include "core/serialization/IvAttribute.h"
#include "core/serialization/KeyAttribute.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "platform/Settings.h"

namespace Kestro::Skyrondel::Utility::Serialization {

namespace {

// Takes and returns the vector so that it can stand in an initializer; 15 bytes give "Array length
// must be 16 was 15 (Parameter 'value')".
std::vector<std::uint8_t> Checked(std::vector<std::uint8_t> value) {
    if (value.size() != CipherValueAttribute::Length)
        throw Engine::ArgumentException("Array length must be 16 was " + std::to_string(value.size()) +
                                        " (Parameter 'value')");
    return value;
}

// Shifts the unsigned form so that negative numbers keep their bit pattern: 258 gives 02 01 and
// six zero bytes, -1 gives eight bytes FF.
void AppendLittleEndian(std::vector<std::uint8_t>& bytes, std::int64_t number) {
    auto bits = static_cast<std::uint64_t>(number);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

} // namespace

CipherValueAttribute::CipherValueAttribute(std::vector<std::uint8_t> value) : value(Checked(std::move(value))) {}

// Needs no length check: two numbers of eight bytes make exactly 16.
CipherValueAttribute::CipherValueAttribute(std::int64_t l1, std::int64_t l2) {
    AppendLittleEndian(value, l1);
    AppendLittleEndian(value, l2);
}

CipherValueAttribute::CipherValueAttribute(std::string_view key)
    : value(Checked(std::vector<std::uint8_t>(key.begin(), key.end()))) {}

CipherValueAttribute::CipherValueAttribute(FromSetting setting) : settingName(std::move(setting.name)) {}

// The length of a setting's bytes is checked here and not in the constructor, so a setting of the
// wrong length fails when the key or IV is first needed.
std::vector<std::uint8_t> CipherValueAttribute::Value() const {
    if (settingName.empty()) return value;
    return Checked(Platform::Settings::Current().HexBytes(settingName));
}

} // namespace Kestro::Skyrondel::Utility::Serialization

namespace Serialization = Kestro::Skyrondel::Utility::Serialization;

ENGINE_REFLECT(Serialization::CipherValueAttribute, "Kestro.Skyrondel.Utility.Serialization.CipherValueAttribute",
               Engine::ModuleNames::Core) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Class);
}

ENGINE_REFLECT(Serialization::KeyAttribute, "Kestro.Skyrondel.Utility.Serialization.KeyAttribute",
               Engine::ModuleNames::Core) {
    type.Base<Serialization::CipherValueAttribute>()
        .Sealed()
        .ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Class);
}

ENGINE_REFLECT(Serialization::IvAttribute, "Kestro.Skyrondel.Utility.Serialization.IvAttribute",
               Engine::ModuleNames::Core) {
    type.Base<Serialization::CipherValueAttribute>()
        .Sealed()
        .ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Class);
}
