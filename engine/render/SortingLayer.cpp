/*
 * Keeps one list of layer names for the process and turns a name into its signed distance from the
 * default layer. SetLayers stores a new list only after checking every name, so a rejected list
 * leaves the current one in place.
 */
#include "engine/render/SortingLayer.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<std::string> DefaultLayers() { return {"Background", std::string(SortingLayer::DefaultName), "Foreground"}; }

std::vector<std::string>& Names() {
    static ResettableStatic<std::vector<std::string>> names(DefaultLayers());
    return *names;
}
} // namespace

const std::vector<std::string>& SortingLayer::Layers() { return Names(); }

void SortingLayer::SetLayers(std::vector<std::string> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) throw ArgumentException("A sorting layer needs a name");
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            throw ArgumentException("The sorting layer '" + names[i] + "' is named twice");
    }
    // ValueOf measures from this name's position, so the stored list must contain it.
    if (std::find(names.begin(), names.end(), DefaultName) == names.end()) names.insert(names.begin(), std::string(DefaultName));
    Names() = std::move(names);
}

int SortingLayer::ValueOf(std::string_view name) {
    const auto& names = Names();
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw ArgumentException("Unknown sorting layer '" + std::string(name) + "'");
    const auto defaultAt = std::find(names.begin(), names.end(), SortingLayer::DefaultName);
    // With the initial layers, "Background" gives 0 - 1 = -1 and "Foreground" gives 2 - 1 = 1.
    return static_cast<int>(found - defaultAt);
}

} // namespace Engine
