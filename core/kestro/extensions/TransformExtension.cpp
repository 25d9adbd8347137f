/*
 * Compares the child's address with the direct children in index order, stopping at the first
 * match; ObjectOf receives the parent before it is dereferenced.
 */
#include "core/kestro/extensions/TransformExtension.h"

#include "core/extensions/utility/ComponentExtension.h"

namespace Kestro::Extensions {

bool TransformExtension::ContainsChild(const Engine::Transform* transform, const Engine::Transform* child) {
    Kestro::Skyrondel::Utility::Extensions::ComponentExtension::ObjectOf(transform);
    for (std::size_t i = 0; i < transform->ChildCount(); ++i)
        if (transform->GetChild(i) == child) return true;
    return false;
}

} // namespace Kestro::Extensions
