#include "engine/base/StaticReset.h"

#include <vector>

namespace Engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

bool StaticReset::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticReset::ResetAll() {
    // A reset may register further resets (a template's first use); walk by index.
    auto& resets = Resets();
    for (std::size_t i = resets.size(); i-- > 0;) {
        auto reset = resets[i];
        reset();
    }
}

} // namespace Engine
