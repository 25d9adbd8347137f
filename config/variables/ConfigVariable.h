#pragma once
// One named game variable: its sheet default, and its value, which lives in the bound member
// once the variable is mapped (ConfigMapper) and in the variable itself before.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/MemberBinding.h"
#include "engine/base/Event.h"
#include "engine/reflection/Box.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

class ConfigVariable {
public:
    using ValueChangedDelegate = std::function<void(const Engine::Box& oldValue, const Engine::Box& newValue)>;

    // Parses the default literal and appends the new variable to the container. A blank
    // default fails: the variable would have no type.
    static std::shared_ptr<ConfigVariable> Create(std::string_view name, std::string description,
                                                  std::string_view defaultString);

    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const Engine::Box& DefaultValue() const { return defaultValue; }
    bool IsSerialized() const { return isSerialized; }
    void SetIsSerialized(bool value) { isSerialized = value; }
    const Engine::TypeInfo* ValueType() const { return valueType; }
    // A binding exists and is static or bound to an instance.
    bool IsMapped() const;

    Engine::Box Value() const;
    // The value must have exactly the variable's type ("Invalid Type ..." otherwise; there
    // is no conversion). Raises OnValueChanged before anything changes.
    void SetValue(const Engine::Box& value);

    // From now on Value reads and writes the member; with overrideMemberValue the member
    // first receives the current value.
    void MapTo(Utility::Reflection::MemberBinding member, bool overrideMemberValue);
    // The saved value from the secure preferences, or the default when none is saved.
    void LoadValue();
    // Stores the value in the secure preferences without writing their file.
    void Save() const;
    void Reset();

    std::string ToString() const { return name; }

    Engine::Event<const Engine::Box&, const Engine::Box&> OnValueChanged;

private:
    ConfigVariable(std::string name, std::string description, Engine::Box defaultValue);

    std::string name;
    std::string description;
    Engine::Box defaultValue;
    bool isSerialized = false;
    const Engine::TypeInfo* valueType;
    Engine::Box value;
    std::optional<Utility::Reflection::MemberBinding> binding;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
