#pragma once
// An object whose set-up runs after it was made.

namespace Kestro::Skyrondel::Utility::FactoryPattern {

class ILateInitialized {
public:
    virtual ~ILateInitialized() = default;
    virtual void Initialize() = 0;
};

} // namespace Kestro::Skyrondel::Utility::FactoryPattern
