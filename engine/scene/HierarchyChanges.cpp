/*
 * The counter is a plain integer, so Mark and Count must not run concurrently.
 */
#include "engine/scene/HierarchyChanges.h"

namespace Engine::HierarchyChanges {
namespace {
std::uint64_t count = 0;
}

void Mark() { ++count; }

std::uint64_t Count() { return count; }

} // namespace Engine::HierarchyChanges
