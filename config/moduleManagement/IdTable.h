#pragma once
// The configuration manager's tables: values by sheet id, walked in the order they were
// added. Errors carry the dictionary messages the configuration code reports.
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::ModuleManagement {

template <class T>
class IdTable {
public:
    // ArgumentException for an id already in the table.
    void Add(std::int32_t id, T value) {
        if (positions.contains(id))
            throw Engine::ArgumentException("An item with the same key has already been added. Key: " + std::to_string(id));
        positions.emplace(id, values.size());
        values.push_back(std::move(value));
    }

    // KeyNotFoundException for an id not in the table.
    const T& Get(std::int32_t id) const {
        auto found = positions.find(id);
        if (found == positions.end())
            throw Engine::KeyNotFoundException("The given key '" + std::to_string(id) + "' was not present in the dictionary.");
        return values[found->second];
    }

    bool Contains(std::int32_t id) const { return positions.contains(id); }
    T& GetMutable(std::int32_t id) { return values[positions.at(id)]; }

    const std::vector<T>& Values() const { return values; }
    std::size_t Count() const { return values.size(); }
    void Clear() {
        positions.clear();
        values.clear();
    }

private:
    std::map<std::int32_t, std::size_t> positions;
    std::vector<T> values;
};

} // namespace Kestro::Skyrondel::ModuleManagement
