#pragma once
// The base of every sheet row.
#include <cstdint>
#include <string>

namespace Kestro::Modules::ConfigModule {

class ConfigItem {
public:
    virtual ~ConfigItem() = default;

    // Id of the sheet the row was loaded into; set by the load, never serialized.
    std::int32_t ConfigTableId = 0;

    std::int32_t Id() const { return id; }
    void SetId(std::int32_t value) { id = value; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

protected:
    ConfigItem() = default;

private:
    std::int32_t id = -1;
    std::string name;
};

} // namespace Kestro::Modules::ConfigModule
