/*
 * Collects resized rectangles in one resettable list of weak references; Add does not look for
 * duplicates, so the caller keeps its own mark.
 */
#include "engine/scene/LayoutMarks.h"

#include "engine/base/ResettableStatic.h"
#include "engine/scene/RectTransform.h"

namespace Engine::LayoutMarks {
namespace {
std::vector<Ref<RectTransform>>& Marked() {
    static ResettableStatic<std::vector<Ref<RectTransform>>> marked([](std::vector<Ref<RectTransform>>& list) { list.clear(); });
    return *marked;
}
} // namespace

void Add(RectTransform& rect) { Marked().emplace_back(&rect); }

// The swap leaves the list empty, so marks added while the caller works through `into` wait for
// the next take.
void TakeAll(std::vector<Ref<RectTransform>>& into) {
    into.clear();
    into.swap(Marked());
}

bool Empty() { return Marked().empty(); }

} // namespace Engine::LayoutMarks
