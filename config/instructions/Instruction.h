#pragma once
// The common base of a parsed condition or operation.
#include <string>

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

class Instruction {
public:
    virtual ~Instruction() = default;
    virtual std::string ToString() const = 0;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
