#pragma once
// The JSON text of a save class: compact, every object opening with "$type" (full type name,
// ", ", code module name), then the members marked for the file (JsonMemberAttributes.h) in
// declaration order. Reading matches members by name in any order, skips unknown ones and
// never lets "$type" choose what is built.
#include "engine/reflection/Box.h"

#include <string>
#include <string_view>

namespace Kestro::Skyrondel::Utility::Serialization {

class SaveJson {
public:
    // `object` is a boxed instance of a registered class. An indent of 0 or more writes
    // one member a line, indented by that many blanks a level; the default is compact.
    static std::string Write(const Engine::Box& object, int indent = -1);
    // Fills the members of the boxed instance from the text. Throws Engine::FormatException
    // for text that is not a JSON object or lacks a required member (or has it null),
    // Engine::InvalidCastException for a value of the wrong kind and
    // Engine::OverflowException for a number out of a member's range.
    static void Read(std::string_view text, const Engine::Box& target);
};

} // namespace Kestro::Skyrondel::Utility::Serialization
