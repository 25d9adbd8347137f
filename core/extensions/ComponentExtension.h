#pragma once
// The smaller lookup family of the game's extensions: the same rules as
// Kestro::Skyrondel::Utility::Extensions::ComponentExtension, whose operations it shares.
#include "core/extensions/utility/ComponentExtension.h"

namespace Kestro::Skyrondel::Extensions {

class ComponentExtension : private Utility::Extensions::ComponentExtension {
    using Base = Utility::Extensions::ComponentExtension;

public:
    using Base::GetComponentInterface;
    using Base::GetComponentsInterface;
    using Base::HasComponent;
    using Base::TryGetComponent;
};

} // namespace Kestro::Skyrondel::Extensions
