#include "engine/scene/LayoutMarks.h"

#include "engine/base/StaticReset.h"
#include "engine/scene/RectTransform.h"

namespace Engine::LayoutMarks {
namespace {
std::vector<Ref<RectTransform>>& Marked() {
    static auto& marked = *new std::vector<Ref<RectTransform>>;
    static const bool registered = StaticReset::Register([] { marked.clear(); });
    (void)registered;
    return marked;
}
} // namespace

void Add(RectTransform& rect) { Marked().emplace_back(&rect); }

void TakeAll(std::vector<Ref<RectTransform>>& into) {
    into.clear();
    into.swap(Marked());
}

bool Empty() { return Marked().empty(); }

} // namespace Engine::LayoutMarks
