#pragma once
// Marks a registered member as no longer to be used; walks over an object's public state
// pass such members by.
#include "engine/reflection/Attribute.h"

#include <string>

namespace Engine {

class ObsoleteAttribute : public Attribute {
public:
    explicit ObsoleteAttribute(std::string message = "") : Message(std::move(message)) {}
    std::string Message;
};

} // namespace Engine
