#pragma once
// Member markers of the save files' JSON text. Public fields and properties are written by
// default; JsonPropertyAttribute also brings in a non-public one and can make it required
// on reading; JsonIgnoreAttribute leaves a member out.
#include "engine/reflection/Attribute.h"

namespace Kestro::Skyrondel::Utility::Serialization {

class JsonPropertyAttribute : public Engine::Attribute {
public:
    explicit JsonPropertyAttribute(bool required = false) : Required(required) {}
    // The member must be present and not null, or the load fails.
    bool Required;
};

class JsonIgnoreAttribute : public Engine::Attribute {};

} // namespace Kestro::Skyrondel::Utility::Serialization
