#pragma once
// Sheets of rows: ConfigSheet<> is the untyped sheet, ConfigSheet<T> holds rows of type T
// in sheet order. A typed sheet registers itself with the reflection registry on first use
// (ReflectedType), so a whole sheet object can be read from text.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "modules/configModule/ConfigItem.h"

namespace Kestro::Modules::ConfigModule {

template <class T = void>
class ConfigSheet;

template <>
class ConfigSheet<void> {
public:
    virtual ~ConfigSheet() = default;

    std::int32_t Id = 0; // the sheet id; never serialized
    std::string Name;

    // The rows as ConfigItems; none for the untyped sheet.
    virtual std::vector<std::shared_ptr<ConfigItem>> GetItems() const { return {}; }
};

template <class T>
class ConfigSheet : public ConfigSheet<void> {
    static_assert(std::is_base_of_v<ConfigItem, T>, "sheet rows derive from ConfigItem");

public:
    std::vector<std::shared_ptr<T>> ConfigItems;

    std::vector<std::shared_ptr<ConfigItem>> GetItems() const override {
        return {ConfigItems.begin(), ConfigItems.end()};
    }

    static const Engine::TypeInfo* ReflectedType() {
        static const Engine::TypeInfo* const type = [] {
            Engine::TypeBuilder<ConfigSheet> builder(
                "Kestro.Modules.ConfigModule.ConfigSheet`1[[" + Engine::TypeOf<T>()->FullName() + "]]",
                Engine::ModuleNames::Modules);
            builder.template Base<ConfigSheet<void>>().Field("ConfigItems", &ConfigSheet::ConfigItems);
            Engine::TypeRegistry::Instance().Complete(builder.Type());
            return &builder.Type();
        }();
        return type;
    }
};

} // namespace Kestro::Modules::ConfigModule
