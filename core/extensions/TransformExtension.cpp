/*
 * Copies the pointers to a transform's direct children into a new vector, which later hierarchy
 * changes do not alter.
 */
#include "core/extensions/TransformExtension.h"

#include "core/extensions/utility/ComponentExtension.h"

namespace Kestro::Skyrondel::Extensions {

std::vector<Engine::Transform*> TransformExtension::GetChildren(const Engine::Transform* transform) {
    // Called for its check: a null transform throws here.
    Utility::Extensions::ComponentExtension::ObjectOf(transform);
    std::vector<Engine::Transform*> children;
    children.reserve(transform->ChildCount());
    for (std::size_t i = 0; i < transform->ChildCount(); ++i) children.push_back(transform->GetChild(i));
    return children;
}

} // namespace Kestro::Skyrondel::Extensions
