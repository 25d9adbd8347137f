#pragma once
// A count that grows whenever the shape of the loaded scenes may have changed: an object
// made, destroyed, activated or deactivated, re-parented or re-ordered; a component added,
// removed, enabled or disabled; a scene filled or emptied. Lists built by walking the
// hierarchy (the overlay list, the world's renderers) keep the count they were built at and
// walk again only when it has moved, so an unchanged scene costs no walk. The count only
// ever grows, resets included, so a list kept across a reset is never taken for current.
#include <cstdint>

namespace Engine::HierarchyChanges {

void Mark();
std::uint64_t Count();

} // namespace Engine::HierarchyChanges
