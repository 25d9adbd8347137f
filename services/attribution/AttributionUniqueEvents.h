#pragma once
// The keys of the once-only attribution events already sent, kept for the life of the
// install in the encrypted save file "aue". Loaded on first use; a missing or unreadable
// file gives an empty list (an unreadable one is logged and kept aside), and the next
// addition writes a fresh file.
#include "core/serialization/SaveData.h"
#include "engine/reflection/TypeBuilder.h"

#include <string>
#include <vector>

namespace Kestro::Skyrondel::Serialization {

class AttributionUniqueEvents : public Utility::Serialization::SaveData {
    ENGINE_REFLECTION_ACCESS(AttributionUniqueEvents);

public:
    static constexpr const char* Filename = "aue";

    AttributionUniqueEvents() = default;

    static AttributionUniqueEvents& Instance();
    static bool Contains(const std::string& key);
    // Appends the key and writes the file at once. ArgumentException "Duplicate Key '<key>'"
    // for a key already there; file errors pass to the caller.
    static void Add(const std::string& key);

private:
    std::vector<std::string> list;
};

} // namespace Kestro::Skyrondel::Serialization
