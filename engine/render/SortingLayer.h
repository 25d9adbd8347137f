#pragma once
// The named sorting layers of world drawing, back to front. A renderer on a later layer
// covers one on an earlier layer whatever their orders in layer. "Default" always exists
// and has the value 0: layers before it count down from -1, layers after it up from 1.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    static constexpr std::string_view DefaultName = "Default";

    // The layers, back to front: "Background", "Default", "Foreground" until set.
    static const std::vector<std::string>& Layers();
    // Replaces the layers; "Default" is added at the front when missing. Throws
    // ArgumentException for a name given twice or an empty name.
    static void SetLayers(std::vector<std::string> names);
    // The layer's value; throws ArgumentException for an unknown name.
    static int ValueOf(std::string_view name);
};

} // namespace Engine
